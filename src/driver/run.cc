#include "driver/run.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "driver/diagnostics.h"
#include "driver/line_loop.h"
#include "driver/messages.h"
#include "driver/text_io.h"

namespace tralumex {

namespace {

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

bool is_directory(const std::string& name) {
  std::error_code ec;
  return std::filesystem::is_directory(name, ec);
}

bool same_file(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

int fail(std::ostream& out, std::string_view message, std::string_view name) {
  out << message << name;
  return failure_status;
}

}  // namespace

std::string derive_target_name(std::string_view source_name) {
  const std::size_t first = source_name.find_first_not_of('.');
  const std::size_t cut =
      first == std::string_view::npos ? std::string_view::npos : source_name.find('.', first);
  std::string name(source_name.substr(0, cut));
  name += ".s";
  return name;
}

std::string translate_text(std::string_view source) {
  std::string result;
  LineReader reader(source);
  TextWriter writer(result);
  LineLoop loop;
  loop.convert_lines(reader, writer);
  return result;
}

int run(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  out << messages::banner;
  if (argc != 2 && argc != 3) {
    out << messages::usage;
    return failure_status;
  }
  const std::string source_name = argv[1];
  const std::string target_name = argc == 3 ? argv[2] : derive_target_name(source_name);

  // A directory opens on some systems but can never be read as a source.
  File source(is_directory(source_name) ? nullptr : std::fopen(source_name.c_str(), "rb"));
  if (!source) return fail(out, messages::read_error, source_name);
  // Opening the source itself for writing would empty it before it is read.
  if (same_file(source_name, target_name)) return fail(out, messages::write_error, target_name);
  File target(std::fopen(target_name.c_str(), "wb"));
  if (!target) return fail(out, messages::write_error, target_name);

  LineReader reader(source.get());
  TextWriter writer(target.get());
  LineLoop loop;
  DiagnosticReport report(source_name, err);
  loop.convert_lines(reader, writer, &report);
  report.finish();

  if (reader.failed()) return fail(out, messages::read_error, source_name);
  const bool written = writer.flush();
  if (std::fclose(target.release()) != 0 || !written) {
    return fail(out, messages::write_error, target_name);
  }
  out << messages::closing;
  return 0;
}

}  // namespace tralumex
