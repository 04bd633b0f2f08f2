#include "app/AnalyticsLog.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/Clock.h"
#include "platform/Log.h"
#include "session/SaveSystem.h"

namespace redoubt {

namespace {

// A JSON string literal: event names and keys are the game's own, but a quote or a control
// character in one must still leave a line that any reader accepts.
void AppendJsonString(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (byte < 0x20) {
          out += "\\u00";
          out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
        } else {
          out += c;
        }
    }
  }
  out += '"';
}

}  // namespace

AnalyticsLog::AnalyticsLog(std::filesystem::path path, const Clock& clock) : path(std::move(path)), clock(clock) {}

AnalyticsLog::~AnalyticsLog() {
  if (file) std::fclose(file);
}

std::string AnalyticsLog::Line(const DateTime& time, std::string_view eventName, std::string_view key, int value) {
  std::string text = "{\"time\": ";
  AppendJsonString(text, SaveSystem::FormatDateTime(time));
  text += ", \"event\": ";
  AppendJsonString(text, eventName);
  text += ", ";
  AppendJsonString(text, key);
  text += ": ";
  text += std::to_string(value);
  text += '}';
  return text;
}

void AnalyticsLog::CustomEvent(std::string_view eventName, std::string_view key, int value) {
  if (failed) return;
  if (!file) {
    file = std::fopen(path.c_str(), "a");
    if (!file) {
      Fail("cannot be opened");
      return;
    }
  }
  line = Line(clock.Now(), eventName, key, value);
  line += '\n';
  if (std::fwrite(line.data(), 1, line.size(), file) != line.size() || std::fflush(file) != 0) {
    Fail("cannot be written");
  }
}

void AnalyticsLog::Fail(const std::string& what) {
  const int error = errno;
  failed = true;
  // A line cut short by the failure stays as it is; nothing more is appended after it, so every
  // other line in the file is whole.
  if (file) std::fclose(file);
  file = nullptr;
  Log::Error("The analytics log " + path.string() + " " + what + " (" + std::strerror(error) +
             "); usage events are no longer recorded.");
}

}  // namespace redoubt
