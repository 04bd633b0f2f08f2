#!/usr/bin/env python3
"""Writes the seed corpus of the fuzz targets under fuzz/corpus/.

The real files come from the game itself: a headless run of 130 game seconds with seed 7 in
an empty data folder leaves a quit save, an autosave with its backup and the settings. The
edge files are made from them by hand: torn, from a newer game, deeply nested, with numbers at
the edges of their types, wrong types, escapes, duplicates. Run it again after the file format
changes, with the path of a built game:

    fuzz/make_seeds.py build/release/redoubt
"""

import json
import pathlib
import subprocess
import sys
import tempfile

ROOT = pathlib.Path(__file__).resolve().parent
CORPUS = ROOT / "corpus"
SEPARATOR = "\n@@\n"


def run_game(program):
    folder = pathlib.Path(tempfile.mkdtemp(prefix="redoubt-seeds-"))
    subprocess.run([program, "--headless", "--seconds", "130", "--seed", "7", "--data-dir", str(folder)],
                   check=True, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return {name: (folder / name).read_text() for name in
            ("saveData.txt", "autoSaveData.txt", "autoSaveDataBackup.txt", "settings.txt")}


def members(text, replacements):
    """The save text with the given members' values replaced, in the file's own layout."""
    record = json.loads(text)
    record.update(replacements)
    return json.dumps(record, indent=2, ensure_ascii=False)


def write(folder, name, text):
    path = CORPUS / folder / name
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_text(text) if isinstance(text, str) else path.write_bytes(text)


def folder_input(control, *files):
    return SEPARATOR.join((control,) + files)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py PATH-TO-REDOUBT")
    real = run_game(sys.argv[1])
    save = real["saveData.txt"]
    auto = real["autoSaveData.txt"]
    settings = real["settings.txt"]
    torn = save[: len(save) // 2]
    newer = save.replace('"version": "0.1.0"', '"version": "0.2"')
    old_backup = real["autoSaveDataBackup.txt"]
    chosen_settings = members(settings, {"sound": False, "cameraZoom": 7.25, "purchaseMultiplier": 3,
                                         "experienceText": True})

    full = members(save, {
        "research": [{"name": "turretDamageResearch", "level": 3, "researchInProgress": True,
                      "numResearchQueued": 2, "researchStart": "31/01/2026 14:05:09+01:00"},
                     {"name": "unknownResearch", "level": 0, "researchInProgress": False,
                      "numResearchQueued": 0, "researchStart": None}],
        "skills": [{"name": "goldRushSkill", "remainingDuration": 12.5, "remainingCooldown": 300.0,
                    "durationStarted": "29/02/2024 23:59:59+00:00", "cooldownStarted": None}],
        "missions": [{"name": "dailyKills", "currentProgress": 1e15, "missionStart": "01/01/2026 00:00:00-05:00",
                      "todaysDailyMission": True, "rewardCollected": False}],
    })

    saves = {
        "real_saveData.txt": save,
        "real_autoSaveData.txt": auto,
        "real_autoSaveDataBackup.txt": old_backup,
        "full_sections.txt": full,
        "truncated.txt": torn,
        "newer_version.txt": newer,
        "no_version.txt": save.replace('"version": "0.1.0",\n', ""),
        "bad_version.txt": save.replace('"version": "0.1.0"', '"version": "0..1"'),
        "four_part_version.txt": save.replace('"version": "0.1.0"', '"version": "0.1.0.0"'),
        "empty.txt": "",
        "root_list.txt": "[" + save + "]",
        "deep_nesting_past_limit.txt": '{"version": "0.1.0", "extra": ' + "[" * 64 + "]" * 64 + "}",
        "deep_nesting_within_limit.txt": '{"version": "0.1.0", "extra": ' + "[{\"a\": " * 31 + "1" + "}]" * 31 + "}",
        "deep_nesting_huge.txt": '{"version": "0.1.0", "statistics": ' + "[" * 5000 + "]" * 5000 + "}",
        "big_numbers.txt": (
            '{"version": "0.1.0", "newGame": false, "wave": 2147483647, "maxWave": 2147483648, '
            '"startingWave": -2147483648, "stoppingWave": 18446744073709551616, '
            '"waveAttackerProgress": 18446744073709551615, '
            '"redoubt": {"health": -1, "shield": 99999999999, "level": 1E+2, "experience": 1.7976931348623157E+308}, '
            '"currencies": [{"name": "Money", "amount": 5E-324}, {"name": "Stars", "amount": -0.0}, '
            '{"name": "Medals", "amount": 1e308}, {"name": "Big", "amount": 123456789012345678901234567890}], '
            '"skills": [{"name": "s", "remainingDuration": 3.4e38, "remainingCooldown": 1e-45}, '
            '{"name": "t", "remainingDuration": 1e39, "remainingCooldown": -3.4e38}], '
            '"statistics": {"intStats": [{"key": "k", "value": -0}], "floatStats": [{"key": "f", "value": 16777217}], '
            '"doubleStats": [{"key": "d", "value": 0.30000000000000004}]}}'),
        "non_finite.txt": (
            '{"version": "0.1.0", "newGame": false, "redoubt": {"experience": "Infinity"}, '
            '"currencies": [{"name": "Money", "amount": "NaN"}, {"name": "Debt", "amount": "-Infinity"}, '
            '{"name": "Odd", "amount": "nan"}], '
            '"skills": [{"name": "s", "remainingDuration": "Infinity", "remainingCooldown": "NaN"}]}'),
        "wrong_types.txt": (
            '{"version": 1, "newGame": "false", "wave": "ten", "maxWave": 2.5, "redoubt": [1, 2], '
            '"statistics": [], "currencies": {"name": "Money"}, "upgrades": [1, null, "x", {"name": 5, "level": true}], '
            '"featureUnlocks": [{"name": "f", "unlocked": 1, "hasBeenUnlockedPreviously": null}], '
            '"lastPlayed": 12, "disableAds": null}'),
        "escapes.txt": (
            '{"version": "0.1.0", "newGame": false, "lastPlayed": "31/01/2026 14:05:09+01:00", '
            '"currencies": [{"name": "M\\u0000ney \\"quoted\\" \\\\ \\/ \\b\\f\\n\\r\\t \\u00e9 \\ud83d\\ude00 \u00e9\u4e2d",'
            ' "amount": 1.0}], "upgrades": [{"name": "", "level": 0}]}'),
        "duplicates.txt": (
            '{"version": "9.9", "version": "0.1.0", "wave": 5, "wave": "x", "redoubt": {"health": 5}, '
            '"redoubt": {"level": 2}, "upgrades": [{"name": "a", "level": 1}], "upgrades": [], '
            '"statistics": {"intStats": [{"key": "k", "value": 1, "value": 2}]}, "newGame": true, "newGame": false}'),
        "dates.txt": members(save, {
            "startedPlaying": "29/02/2023 12:00:00+00:00",
            "lastPlayed": "31/12/2099 23:59:59-14:59",
            "lastPrestige": "1/1/2026 1:1:1+1:00",
        }),
        "unknown_members.txt": members(save, {"futureSection": {"a": [1, {"b": None}]}, "wave": 7}),
    }
    for name, text in saves.items():
        write("save_reader", name, text)

    settings_files = {
        "real_settings.txt": settings,
        "settings_truncated.txt": settings[: len(settings) // 2],
        "settings_empty.txt": "",
        "settings_wrong_types.txt": ('{"sound": 0, "music": "on", "cameraZoom": "5", "purchaseMultiplier": 2.0, '
                                     '"redoubtRangeDisplayMode": 3000000000, "experienceText": null}'),
        "settings_big_numbers.txt": ('{"cameraZoom": 1e39, "purchaseMultiplier": -2147483648, '
                                     '"redoubtRangeDisplayMode": 2147483647, "sound": false}'),
        "settings_small_zoom.txt": '{"cameraZoom": 1.17549435E-38, "debugMode": true, "autoSave": false}',
        "settings_non_finite.txt": '{"cameraZoom": "NaN", "sound": true}',
    }
    for name, text in settings_files.items():
        write("settings_reader", name, text)

    # The writer's switches between fixed and exponent forms, and the shortest digits of floats.
    write("round_trip", "number_forms.txt", (
        '{"version": "0.1.0", "newGame": false, '
        '"currencies": [{"name": "a", "amount": 999999999999999.0}, {"name": "b", "amount": 1E+15}, '
        '{"name": "c", "amount": 0.0001}, {"name": "d", "amount": 9.999999999999999E-05}, '
        '{"name": "e", "amount": 123456789012345680000.0}, {"name": "f", "amount": 0.1}], '
        '"skills": [{"name": "s", "remainingDuration": 9999999.0, "remainingCooldown": 1E+07}, '
        '{"name": "t", "remainingDuration": 0.1, "remainingCooldown": 16777216.0}]}'))
    write("round_trip", "settings_zoom_forms.txt", '{"cameraZoom": 0.1, "purchaseMultiplier": 3}')

    folders = {
        "real_both_autosave_newer.txt": folder_input("01-00-/0000000", save, auto, "", old_backup, chosen_settings),
        "real_both_save_newer.txt": folder_input("10--0-/0000000", save, auto, "", "", settings),
        "tie_prefers_save.txt": folder_input("33----/0000000", save, newer),
        "only_autosave.txt": folder_input("-5--00/0000000", "", auto, "", "", chosen_settings, settings),
        "nothing.txt": folder_input("------/0000000"),
        "torn_save_restores_autosave.txt": folder_input("21-00-/0000000", torn, auto, "", old_backup, settings),
        "torn_both_restore_backup.txt": folder_input("543200/0000000", torn, torn, save, auto, settings, settings),
        "all_torn.txt": folder_input("321000/0000000", torn, torn, torn, torn, torn, settings),
        "newer_save_with_backup.txt": folder_input("1-0---/0000000", newer, "", save),
        "newer_backup_only_copy.txt": folder_input("10-0--/0000000", torn, "", "", newer),
        "empty_files.txt": folder_input("000000/0000000", "", "", "", "", "", ""),
        "reads_fail.txt": folder_input("10--0-/2000000", save, auto, "", "", settings),
        "copies_fail.txt": folder_input("210-0-/0020000", torn, auto, save, "", chosen_settings),
        "deletes_fail.txt": folder_input("210-0-/0002000", torn, auto, save, "", settings),
        "everything_fails.txt": folder_input("321000/1999999", torn, torn, save, auto, torn, settings),
        "save_writes_fail.txt": folder_input("10--0-/0200000", save, auto, "", "", chosen_settings),
        "save_renames_fail.txt": folder_input("10--0-/0000200", save, auto, "", "", chosen_settings),
        "save_syncs_fail.txt": folder_input("10--0-/0000020", save, auto, "", "", chosen_settings),
        "folder_syncs_fail.txt": folder_input("10--0-/0000002", save, auto, "", "", chosen_settings),
        "settings_damaged.txt": folder_input("0---00/0000000", save, "", "", "", chosen_settings[:40], chosen_settings),
    }
    for name, text in folders.items():
        write("load_path", name, text)


if __name__ == "__main__":
    main()
