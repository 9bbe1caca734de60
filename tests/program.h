#pragma once

// Running the real program as a user does: in a scratch folder of its own, with arguments,
// standard input, and standard output and standard error read apart.

#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tralumex::test {

namespace fs = std::filesystem;

/// A fresh folder under the system's temporary folder, removed with its content at the end.
class ScratchDir {
 public:
  ScratchDir() {
    std::string pattern = (fs::temp_directory_path() / "tralumex_test_XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;
  ~ScratchDir() {
    std::error_code ignored;
    if (!path_.empty()) fs::remove_all(path_, ignored);
  }

  const fs::path& path() const { return path_; }
  fs::path path(std::string_view name) const { return path_ / fs::path(name); }

  /// Writes a file, creating the folders of its name.
  void write(std::string_view name, std::string_view content) const {
    const fs::path file = path(name);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out << content;
  }

  /// Writes every file of `files`; a name ending in '/' is an empty folder.
  void write_all(const std::map<std::string, std::string>& files) const {
    for (const auto& [name, content] : files) {
      if (name.back() == '/') {
        fs::create_directories(path(name));
      } else {
        write(name, content);
      }
    }
  }

  /// The content of a file, or empty when it cannot be read.
  std::string read(std::string_view name) const {
    std::ifstream in(path(name), std::ios::binary | std::ios::ate);
    if (!in) return {};
    std::string content(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    return content;
  }

  bool exists(std::string_view name) const {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path(name), ec));
  }

  /// Every regular file below the folder, by its name relative to it, with its content.
  std::map<std::string, std::string> files() const {
    std::map<std::string, std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(path_)) {
      // A link is no file of the folder, and may lead nowhere.
      if (entry.is_symlink() || !entry.is_regular_file()) continue;
      const std::string name = fs::relative(entry.path(), path_).string();
      found.emplace(name, read(name));
    }
    return found;
  }

 private:
  fs::path path_;
};

/// What a run of the program gave.
struct Outcome {
  std::string out;  ///< standard output
  std::string err;  ///< standard error
  int status = -1;  ///< exit status, or -1 when it did not exit normally
  int signal = 0;   ///< the signal that ended it, if one did
  bool timed_out = false;
};

/// How to run the program, beyond its arguments.
struct RunOptions {
  std::string input;             ///< standard input
  std::string input_file;        ///< a file of the folder opened as standard input instead
  std::vector<std::string> env;  ///< NAME=VALUE entries added to the environment
  int timeout_ms = 120000;       ///< the program is killed after this long
  rlim_t address_space = 0;      ///< a limit on its memory, or 0 for none
  rlim_t cpu_seconds = 0;        ///< a limit on its processor time, or 0 for none
  rlim_t file_size = 0;          ///< a limit on the size of the files it writes, or 0 for none
  std::vector<int> closed;       ///< standard streams it starts with closed
  std::vector<int> ignored;      ///< signals it starts with ignored, as nohup leaves SIGHUP
  bool output_unread = false;    ///< nobody reads its standard output: writes meet a broken pipe
  uid_t user = 0;                ///< a user to run as (with the group of the same number), or 0
};

namespace detail {

using Clock = std::chrono::steady_clock;

/// Feeds `input` to `in_fd` and collects `out_fd` and `err_fd` until both are closed or the
/// deadline passes; false when it passed.
inline bool exchange(int in_fd, int out_fd, int err_fd, std::string_view input,
                     Clock::time_point deadline, Outcome& outcome) {
  std::size_t written = 0;
  if (input.empty()) {
    ::close(in_fd);
    in_fd = -1;
  }
  std::string* sinks[] = {&outcome.out, &outcome.err};
  int fds[] = {out_fd, err_fd};
  while (fds[0] >= 0 || fds[1] >= 0) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd polls[3] = {{fds[0], POLLIN, 0}, {fds[1], POLLIN, 0}, {in_fd, POLLOUT, 0}};
    if (::poll(polls, 3, static_cast<int>(left)) < 0 && errno != EINTR) break;
    for (int i = 0; i < 2; ++i) {
      if (fds[i] < 0 || polls[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = ::read(fds[i], buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i]);
        fds[i] = -1;
      }
    }
    if (in_fd >= 0 && polls[2].revents != 0) {
      const ssize_t n = ::write(in_fd, input.data() + written, input.size() - written);
      if (n > 0) written += static_cast<std::size_t>(n);
      if (n <= 0 || written == input.size()) {
        ::close(in_fd);
        in_fd = -1;
      }
    }
  }
  for (const int fd : {in_fd, fds[0], fds[1]}) {
    if (fd >= 0) ::close(fd);
  }
  return fds[0] < 0 && fds[1] < 0;
}

inline void set_limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  ::setrlimit(resource, &limit);
}

/// In the child: the signal dispositions, limits and user the program starts with. The test
/// ignores SIGPIPE itself; the program gets every signal back at its default unless asked.
inline void prepare_child(const RunOptions& options) {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (sig != SIGKILL && sig != SIGSTOP) std::signal(sig, SIG_DFL);
  }
  for (const int sig : options.ignored) std::signal(sig, SIG_IGN);
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  // Signals that dump a core would otherwise leave one in the scratch folder.
  set_limit(RLIMIT_CORE, 0);
  if (options.address_space > 0) set_limit(RLIMIT_AS, options.address_space);
  if (options.cpu_seconds > 0) set_limit(RLIMIT_CPU, options.cpu_seconds);
  if (options.file_size > 0) set_limit(RLIMIT_FSIZE, options.file_size);
  if (options.user != 0 && (::setgroups(0, nullptr) != 0 || ::setgid(options.user) != 0 ||
                            ::setuid(options.user) != 0)) {
    ::_exit(126);
  }
}

/// In the child: makes the pipes its standard streams and starts the program in `dir`.
[[noreturn]] inline void exec_program(const fs::path& dir, const std::vector<std::string>& args,
                                      const RunOptions& options, const std::string& program) {
  for (const std::string& entry : options.env) ::putenv(const_cast<char*>(entry.c_str()));
  prepare_child(options);
  if (::chdir(dir.c_str()) != 0) ::_exit(127);
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  ::execv(program.c_str(), argv.data());
  ::_exit(127);
}

inline void wait_for(pid_t pid, Outcome& outcome) {
  int status = 0;
  ::waitpid(pid, &status, 0);
  outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
}

}  // namespace detail

/// The environment that preloads the fault shim (tests/fault_shim.cc) with the faults of
/// `settings`.
inline std::vector<std::string> fault_shim(std::vector<std::string> settings) {
  settings.push_back(std::string("LD_PRELOAD=") + TRALUMEX_FAULT_SHIM);
  // The shim comes before a sanitizer runtime in the list of libraries.
  settings.push_back("ASAN_OPTIONS=verify_asan_link_order=0");
  return settings;
}

/// Runs `program` in `dir` with exactly `args`.
inline Outcome run_program(const fs::path& dir, const std::vector<std::string>& args,
                           const RunOptions& options = {},
                           const std::string& program = TRALUMEX_PROGRAM) {
  Outcome outcome;
  int in[2], out[2], err[2];
  if (::pipe(in) != 0 || ::pipe(out) != 0 || ::pipe(err) != 0) return outcome;
  // A closed standard input must not kill the test itself.
  std::signal(SIGPIPE, SIG_IGN);
  const auto deadline = detail::Clock::now() + std::chrono::milliseconds(options.timeout_ms);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(in[0], 0);
    if (!options.input_file.empty()) {
      const int file = ::open((dir / options.input_file).c_str(), O_RDONLY);
      ::dup2(file, 0);
    }
    ::dup2(out[1], 1);
    ::dup2(err[1], 2);
    for (const int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) ::close(fd);
    for (const int fd : options.closed) ::close(fd);
    detail::exec_program(dir, args, options, program);
  }
  ::close(in[0]);
  ::close(out[1]);
  ::close(err[1]);
  if (options.output_unread) {
    ::close(out[0]);
    out[0] = -1;
  }
  if (!detail::exchange(in[1], out[0], err[0], options.input, deadline, outcome)) {
    outcome.timed_out = true;
    ::kill(pid, SIGKILL);
  }
  detail::wait_for(pid, outcome);
  return outcome;
}

/// A run of the program in the background, its output thrown away.
class BackgroundRun {
 public:
  BackgroundRun(const fs::path& dir, const std::vector<std::string>& args,
                const RunOptions& options = {}, const std::string& program = TRALUMEX_PROGRAM) {
    pid_ = ::fork();
    if (pid_ == 0) {
      const int null = ::open("/dev/null", O_RDWR);
      for (const int fd : {0, 1, 2}) ::dup2(null, fd);
      detail::exec_program(dir, args, options, program);
    }
  }
  BackgroundRun(const BackgroundRun&) = delete;
  BackgroundRun& operator=(const BackgroundRun&) = delete;
  ~BackgroundRun() {
    if (pid_ > 0 && !waited_) {
      ::kill(pid_, SIGKILL);
      wait();
    }
  }

  pid_t pid() const { return pid_; }
  void signal(int sig) const { ::kill(pid_, sig); }
  Outcome wait() {
    Outcome outcome;
    detail::wait_for(pid_, outcome);
    waited_ = true;
    return outcome;
  }

 private:
  pid_t pid_ = -1;
  bool waited_ = false;
};

// The program's fixed texts; 0x82 is the accented e of code page 437.
inline constexpr std::string_view banner = "TRALUMEX - traducteur TASM vers Orvo\n";
inline constexpr std::string_view usage =
    "Usage :  TRALUMEX  <source.asm> [target.s]\n"
    "         TRALUMEX  -o <dossier> <source.asm>...\n";
inline constexpr std::string_view closing = "\nThanxx...\n";
inline constexpr std::string_view read_error_text = "erreur en lecture du fichier source : ";
inline constexpr std::string_view write_error_text =
    "erreur en \x82"
    "criture du fichier cible : ";

/// The banner followed by `text`: what standard output shows after a run.
inline std::string greeting_and(std::string_view text) {
  return std::string(banner) + std::string(text);
}
inline std::string read_error(std::string_view name) {
  return greeting_and(read_error_text) + std::string(name);
}
inline std::string write_error(std::string_view name) {
  return greeting_and(write_error_text) + std::string(name);
}

using Files = std::map<std::string, std::string>;

struct CommandCase {
  std::string what;
  std::vector<std::string> args;
  Files before;  ///< the folder's files before the run; a name ending in '/' is an empty folder
  std::string out;
  int status;
  Files after;                   ///< every regular file of the folder afterwards
  std::string input = {};        ///< standard input
  std::string err = {};          ///< standard error
  std::vector<int> closed = {};  ///< standard streams it starts with closed
};

/// Runs every case, each in a folder of its own, and checks what it printed, its status and
/// the folder's files afterwards.
inline void expect_runs(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir dir;
    ASSERT_FALSE(dir.path().empty());
    dir.write_all(c.before);
    RunOptions options;
    options.input = c.input;
    options.closed = c.closed;
    const Outcome outcome = run_program(dir.path(), c.args, options);
    EXPECT_EQ(outcome.out, c.out);
    EXPECT_EQ(outcome.err, c.err);
    EXPECT_EQ(outcome.status, c.status);
    EXPECT_EQ(dir.files(), c.after);
  }
}

}  // namespace tralumex::test
