// A run that fails, or is stopped, loses nothing: the previous target stays exactly as it was
// and no fragment is left behind. Links are followed, devices and FIFOs written directly.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

#include "program.h"

namespace tralumex::test {
namespace {

constexpr std::string_view previous = "the previous translation, which must survive\n";

/// True when a temporary file of the program is left in `dir`.
bool fragment_left(const ScratchDir& dir) {
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().filename().string().rfind(".tralumex-", 0) == 0) return true;
  }
  return false;
}

/// A failed run: `message` on standard output, status 255, and out.s as it was before, with no
/// temporary file left beside it.
void expect_failed_and_kept(const Outcome& outcome, const std::string& message,
                            const ScratchDir& dir) {
  EXPECT_EQ(outcome.out, message);
  EXPECT_EQ(outcome.status, 255);
  EXPECT_EQ(dir.read("out.s"), previous);
  EXPECT_FALSE(fragment_left(dir));
}

/// `line` written `count` times.
std::string repeated(std::string_view line, std::size_t count) {
  std::string text;
  text.reserve(line.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += line;
  return text;
}

constexpr std::string_view big_line = "start:  mov ax, [bx+si+4]   ; load the next word\n";
constexpr std::string_view big_line_translated =
    "start:  move\t4(bx,si),ax   ; load the next word\n";

/// A source of about `bytes` bytes of ordinary statements.
std::string big_source(std::size_t bytes) { return repeated(big_line, bytes / big_line.size()); }

TEST(Reliability, ReadErrorMidwayLeavesThePreviousTarget) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(1 << 20));
  dir.write("out.s", previous);
  RunOptions options;
  options.env = fault_shim({"TRALUMEX_FAIL_READ_AFTER=300000"});
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"}, options);
  expect_failed_and_kept(outcome, read_error("prog.asm"), dir);
}

// A source of up to a megabyte is read once for both passes: a read that would fail past its
// size is never made.
TEST(Reliability, ASmallSourceIsReadOnce) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(20000));
  RunOptions options;
  options.env = fault_shim({"TRALUMEX_FAIL_READ_AFTER=30000"});
  const Outcome outcome = run_program(dir.path(), {"-q", "prog.asm", "out.s"}, options);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_TRUE(dir.read("out.s") == repeated(big_line_translated, 20000 / big_line.size()));
}

TEST(Reliability, UnreadableSourceLeavesThePreviousTarget) {
  ScratchDir dir;
  dir.write("out.s", previous);
  const Outcome outcome = run_program(dir.path(), {"/proc/self/mem", "out.s"});
  expect_failed_and_kept(outcome, read_error("/proc/self/mem"), dir);
}

TEST(Reliability, FullDeviceBehindALinkIsAWriteError) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  fs::create_symlink("/dev/full", dir.path("out.s"));
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"});
  EXPECT_EQ(outcome.out, write_error("out.s"));
  EXPECT_EQ(outcome.status, 255);
  EXPECT_TRUE(fs::is_symlink(dir.path("out.s")));
  EXPECT_FALSE(fragment_left(dir));
}

TEST(Reliability, OutOfMemoryIsAWriteError) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  GTEST_SKIP() << "a sanitized program cannot run in a small address space";
#else
  ScratchDir dir;
  // One line far longer than the memory the program is given.
  dir.write("prog.asm", std::string(96 << 20, 'x') + "\n");
  dir.write("out.s", previous);
  RunOptions options;
  options.address_space = rlim_t{64} << 20;
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"}, options);
  expect_failed_and_kept(outcome, write_error("out.s"), dir);
#endif
}

// Read in quadratic time, this line takes over 20 s of processor time; in linear time, about a
// second, sanitized or not.
TEST(Reliability, AVeryLongLineIsReadInLinearTime) {
  ScratchDir dir;
  const std::string comment = "; " + std::string(64 << 20, 'x') + "\n";
  dir.write("prog.asm", comment);
  RunOptions options;
  options.cpu_seconds = 12;
  const Outcome outcome = run_program(dir.path(), {"-q", "prog.asm", "out.s"}, options);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(dir.read("out.s") == comment);
}

// Under a process limit, threads cannot start: those that did, or the calling thread alone, do
// the work, and the translation is the same.
TEST(Reliability, ThreadsThatCannotStartLeaveTheWorkToOthers) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(1 << 20));
  const std::string translated = repeated(big_line_translated, (1 << 20) / big_line.size());
  for (const char* started : {"0", "1", "3"}) {
    SCOPED_TRACE(std::string(started) + " threads start");
    dir.write("out.s", previous);
    RunOptions options;
    options.env = fault_shim({std::string("TRALUMEX_FAIL_THREADS_AFTER=") + started});
    const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"}, options);
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
    EXPECT_TRUE(dir.read("out.s") == translated);
    EXPECT_FALSE(fragment_left(dir));
  }
}

/// True when process `pid` holds open a file of `dir` that has no name (yet).
bool holds_unnamed_file(const ScratchDir& dir, pid_t pid) {
  std::error_code error;
  const std::string folder = fs::canonical(dir.path(), error).string() + "/";
  for (const auto& entry : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", error)) {
    const std::string target = fs::read_symlink(entry.path(), error).string();
    if (target.rfind(folder, 0) == 0 && target.ends_with(" (deleted)")) return true;
  }
  return false;
}

// Waits until the program has created its temporary file, named or not; false after ten
// seconds.
bool wait_for_temporary(const ScratchDir& dir, pid_t pid) {
  for (int i = 0; i < 10000; ++i) {
    if (fragment_left(dir) || holds_unnamed_file(dir, pid)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

/// Runs the program on `args` in the background, sends it `signals` once its temporary file
/// exists, and waits for its end.
Outcome signalled_run(const ScratchDir& dir, const std::vector<std::string>& args,
                      const std::vector<int>& signals, const RunOptions& options = {}) {
  BackgroundRun run(dir.path(), args, options);
  if (!wait_for_temporary(dir, run.pid())) ADD_FAILURE() << "no temporary file appeared";
  for (const int sig : signals) run.signal(sig);
  return run.wait();
}

/// A run of prog.asm into out.s that `sig` ends midway: out.s stays as it was, and nothing is
/// left beside it.
void expect_stopped_and_kept(const ScratchDir& dir, int sig) {
  dir.write("out.s", previous);
  const Outcome outcome = signalled_run(dir, {"prog.asm", "out.s"}, {sig});
  EXPECT_EQ(outcome.signal, sig);
  EXPECT_EQ(dir.read("out.s"), previous);
  EXPECT_FALSE(fragment_left(dir));
}

TEST(Reliability, SignalMidwayLeavesThePreviousTarget) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(100 << 20));
  for (const int sig : {SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGPIPE, SIGALRM, SIGUSR1, SIGUSR2,
                        SIGXFSZ, SIGXCPU, SIGVTALRM, SIGPROF}) {
    SCOPED_TRACE(std::string("signal ") + sigabbrev_np(sig));
    expect_stopped_and_kept(dir, sig);
  }
}

// A run killed outright can clean nothing up: its temporary file has no name to leave behind,
// where the file system can make such a file.
TEST(Reliability, KilledRunLeavesNothingBehind) {
  ScratchDir dir;
  const int probe = ::open(dir.path().c_str(), O_TMPFILE | O_WRONLY, 0600);
  if (probe < 0) GTEST_SKIP() << "no unnamed files on this file system";
  ::close(probe);
  dir.write("prog.asm", big_source(100 << 20));
  expect_stopped_and_kept(dir, SIGKILL);
}

// A file system without unnamed files gets a named temporary file, which the run removes or
// puts in place as before; a temporary file that cannot be named fails the run as a write.
TEST(Reliability, TemporaryFileOfAnyKindIsPutInPlaceOrRemoved) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(1 << 20));
  const std::string translated = repeated(big_line_translated, (1 << 20) / big_line.size());
  dir.write("out.s", previous);
  RunOptions named;
  named.env = fault_shim({"TRALUMEX_NO_UNNAMED_FILES=1"});
  const Outcome outcome = run_program(dir.path(), {"-q", "prog.asm", "out.s"}, named);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(dir.read("out.s") == translated);
  EXPECT_FALSE(fragment_left(dir));
  dir.write("out.s", previous);
  RunOptions unlinkable;
  unlinkable.env = fault_shim({"TRALUMEX_FAIL_LINKAT=1"});
  expect_failed_and_kept(run_program(dir.path(), {"prog.asm", "out.s"}, unlinkable),
                         write_error("out.s"), dir);
}

// As nohup leaves SIGHUP, and a shell SIGINT for a command run in the background.
TEST(Reliability, SignalsIgnoredAtStartStayIgnored) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(20 << 20));
  dir.write("out.s", previous);
  RunOptions options;
  options.ignored = {SIGHUP, SIGINT};
  const Outcome outcome =
      signalled_run(dir, {"-q", "prog.asm", "out.s"}, {SIGHUP, SIGINT}, options);
  EXPECT_EQ(outcome.signal, 0);
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(dir.read("out.s") == repeated(big_line_translated, (20 << 20) / big_line.size()));
  EXPECT_FALSE(fragment_left(dir));
}

// The limit of `ulimit -f` ends the run with SIGXFSZ, as for any program, and nothing is left.
TEST(Reliability, FileSizeLimitLeavesThePreviousTarget) {
  ScratchDir dir;
  dir.write("prog.asm", big_source(4 << 20));
  dir.write("out.s", previous);
  RunOptions options;
  options.file_size = 1 << 20;
  const Outcome outcome = run_program(dir.path(), {"-q", "prog.asm", "out.s"}, options);
  EXPECT_EQ(outcome.signal, SIGXFSZ);
  EXPECT_EQ(dir.read("out.s"), previous);
  EXPECT_FALSE(fragment_left(dir));
}

// A reader that went away is a write error of the stream it read: the run fails with 255 and a
// message where one can still be read. The banner and the closing message come around the
// translation but decide nothing about it: a target written whole stays.
TEST(Reliability, BrokenPipeIsAWriteErrorOfThatStream) {
  struct Row {
    std::vector<std::string> args;
    int status;
    std::string err;
    std::string target;  // out.s afterwards
  };
  const std::size_t lines = (1 << 20) / big_line.size();
  const std::string translated = repeated(big_line_translated, lines);
  const std::string output_error =
      "erreur en \x82"
      "criture de la sortie standard\n";
  const Row rows[] = {
      {{"prog.asm", "out.s"}, 255, output_error, translated},
      {{"-w", "prog.asm", "out.s"}, 255, output_error, translated},
      {{"-q", "prog.asm", "out.s"}, 0, "", translated},
      {{"prog.asm", "-"},
       255,
       std::string(banner) + std::string(write_error_text) + "-",
       std::string(previous)},
  };
  ScratchDir dir;
  dir.write("prog.asm", big_source(1 << 20));
  for (const Row& row : rows) {
    SCOPED_TRACE(row.args[0] + " " + row.args[1]);
    dir.write("out.s", previous);
    RunOptions options;
    options.output_unread = true;
    const Outcome outcome = run_program(dir.path(), row.args, options);
    EXPECT_EQ(outcome.signal, 0);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(outcome.err, row.err);
    EXPECT_TRUE(dir.read("out.s") == row.target);
    EXPECT_FALSE(fragment_left(dir));
  }
}

// A closed standard stream is taken by no file the program opens: its output would go there.
// Named as source or target, it is a read or write error.
TEST(Reliability, ClosedStandardStreamsAreNotReused) {
  const std::string source = "PUBLIC a\n\tcld\n";
  const Files before = {{"prog.asm", source}, {"out.s", std::string(previous)}};
  expect_runs({
      {"diagnostics with output and error closed",
       {"prog.asm", "out.s"},
       before,
       "",
       0,
       {{"prog.asm", source}, {"out.s", "PUBLIC a\n\td+\n\n"}},
       "",
       "",
       {1, 2}},
      {"closed standard input as source",
       {"-", "out.s"},
       before,
       read_error("-"),
       255,
       before,
       "",
       "",
       {0}},
      {"closed standard output as target",
       {"prog.asm", "-"},
       before,
       "",
       255,
       before,
       "",
       std::string(banner) + std::string(write_error_text) + "-",
       {1}},
  });
}

TEST(Reliability, LinkAsTargetIsFollowed) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  dir.write("real/out.s", previous);
  ::chmod(dir.path("real/out.s").c_str(), 0640);
  fs::create_symlink("real/out.s", dir.path("link.s"));
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "link.s"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path("link.s")));
  EXPECT_EQ(dir.read("real/out.s"), "\td+\n\n");
  // The new file keeps the permissions of the one it replaces.
  struct stat st;
  ASSERT_EQ(::stat(dir.path("real/out.s").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_FALSE(fs::exists(dir.path("real/.tralumex-")));
}

// A link that leads into a loop names no file: the run fails and the links stay as they were.
TEST(Reliability, LinkLoopAsTargetIsAWriteError) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  fs::create_symlink("self.s", dir.path("self.s"));
  fs::create_symlink("b.s", dir.path("a.s"));
  fs::create_symlink("a.s", dir.path("b.s"));
  for (const std::string name : {"self.s", "a.s"}) {
    SCOPED_TRACE(name);
    const Outcome outcome = run_program(dir.path(), {"prog.asm", name});
    EXPECT_EQ(outcome.out, write_error(name));
    EXPECT_EQ(outcome.status, 255);
  }
  EXPECT_EQ(fs::read_symlink(dir.path("self.s")), "self.s");
  EXPECT_EQ(fs::read_symlink(dir.path("a.s")), "b.s");
  EXPECT_EQ(fs::read_symlink(dir.path("b.s")), "a.s");
  EXPECT_EQ(dir.files(), (Files{{"prog.asm", "\tcld\n"}}));
}

// A relative link is read from the link's own folder.
TEST(Reliability, RelativeLinkInAFolderIsFollowedFromThere) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  dir.write("sub/real.s", previous);
  fs::create_symlink("real.s", dir.path("sub/link.s"));
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "sub/link.s"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(fs::is_symlink(dir.path("sub/link.s")));
  EXPECT_EQ(dir.files(), (Files{{"prog.asm", "\tcld\n"}, {"sub/real.s", "\td+\n\n"}}));
}

// The new file keeps the permission bits of the one it replaces, but neither setuid, setgid nor
// the sticky bit.
TEST(Reliability, ReplacedTargetKeepsItsPermissionBitsOnly) {
  struct Row {
    mode_t before, after;
  };
  const Row rows[] = {{0640, 0640}, {06755, 0755}, {02644, 0644}, {01600, 0600}};
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.before));
    ScratchDir dir;
    dir.write("prog.asm", "\tcld\n");
    dir.write("out.s", previous);
    ASSERT_EQ(::chmod(dir.path("out.s").c_str(), row.before), 0);
    EXPECT_EQ(run_program(dir.path(), {"-q", "prog.asm", "out.s"}).status, 0);
    EXPECT_EQ(dir.read("out.s"), "\td+\n\n");
    struct stat st;
    ASSERT_EQ(::stat(dir.path("out.s").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, row.after);
  }
}

// A user who may not write the target may not replace it either, although its folder would let
// the new file in. The tests run as the superuser, who may: the program runs as another user,
// from a copy that user can reach wherever the build lies.
TEST(Reliability, ReadOnlyTargetIsRefusedToAUser) {
  constexpr uid_t user = 65534;
  ScratchDir dir, bin;
  const std::string program = bin.path("tralumex").string();
  RunOptions options;
  options.user = user;
  std::error_code copied;
  fs::copy_file(TRALUMEX_PROGRAM, program, copied);
  if (::geteuid() != 0 || copied || ::chmod(bin.path().c_str(), 0755) != 0 ||
      ::chown(dir.path().c_str(), user, user) != 0 ||
      run_program(dir.path(), {"--version"}, options, program).status != 0) {
    GTEST_SKIP() << "the program cannot run as user " << user;
  }
  struct Row {
    mode_t mode;
    std::string out;
    int status;
    std::string target;
  };
  const Row rows[] = {
      {0444, write_error("out.s"), 255, std::string(previous)},
      {0644, greeting_and(closing), 0, "\td+\n\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.mode));
    for (const auto& [name, content] :
         Files{{"prog.asm", "\tcld\n"}, {"out.s", std::string(previous)}}) {
      dir.write(name, content);
      ASSERT_EQ(::chown(dir.path(name).c_str(), user, user), 0);
    }
    ASSERT_EQ(::chmod(dir.path("out.s").c_str(), row.mode), 0);
    const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"}, options, program);
    EXPECT_EQ(outcome.out, row.out);
    EXPECT_EQ(outcome.status, row.status);
    EXPECT_EQ(dir.read("out.s"), row.target);
    EXPECT_FALSE(fragment_left(dir));
  }
}

TEST(Reliability, NewTargetTakesTheUsualPermissions) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  const mode_t mask = ::umask(022);
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "out.s"});
  ::umask(mask);
  EXPECT_EQ(outcome.status, 0);
  struct stat st;
  ASSERT_EQ(::stat(dir.path("out.s").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0644u);
}

TEST(Reliability, SameFifoAsSourceAndTargetIsRefused) {
  ScratchDir dir;
  ASSERT_EQ(::mkfifo(dir.path("pipe").c_str(), 0600), 0);
  RunOptions options;
  options.timeout_ms = 1000;
  const Outcome outcome = run_program(dir.path(), {"pipe", "pipe"}, options);
  EXPECT_FALSE(outcome.timed_out);
  EXPECT_EQ(outcome.out, write_error("pipe"));
  EXPECT_EQ(outcome.status, 255);
}

TEST(Reliability, DeviceAsTargetIsWrittenDirectly) {
  ScratchDir dir;
  dir.write("prog.asm", "\tcld\n");
  const Outcome outcome = run_program(dir.path(), {"prog.asm", "/dev/null"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, greeting_and(closing));
}

// Reading /dev/zero never ends, but the zero bytes are dropped as they come: the memory in use
// stays the same.
TEST(Reliability, EndlessZeroBytesDoNotGrowTheMemory) {
  ScratchDir dir;
  BackgroundRun run(dir.path(), {"/dev/zero", "out.s"});
  const auto resident_kb = [&run] {
    std::ifstream status("/proc/" + std::to_string(run.pid()) + "/status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return -1L;
  };
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  const long early = resident_kb();
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  const long late = resident_kb();
  run.signal(SIGTERM);
  EXPECT_EQ(run.wait().signal, SIGTERM);
  ASSERT_GT(early, 0);
  EXPECT_LT(late, early + 1024);
  EXPECT_FALSE(fragment_left(dir));
  EXPECT_FALSE(dir.exists("out.s"));
}

TEST(Reliability, ZeroByteInTheMiddleOfALine) {
  ScratchDir dir;
  dir.write("prog.asm", std::string("\tmov cx,dx\0junk\n\tint 21h\n", 25));
  const Outcome outcome = run_program(dir.path(), {"prog.asm"});
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(dir.read("prog.s"), "\tmove\tdx,cx\n\ttrap\t#$21\n");
}

TEST(Reliability, DerivedTargetStaysInTheSourcesFolder) {
  struct Row {
    std::string source, target;
  };
  const Row rows[] = {
      {"dir.v1/file", "dir.v1/file.s"},
      {"sub/.hid.asm", "sub/.hid.s"},
      {"a.d/p.asm", "a.d/p.s"},
      {"x.y/p.asm", "x.y/p.s"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.source);
    ScratchDir dir;
    dir.write(row.source, "\tcld\n");
    const Outcome outcome = run_program(dir.path(), {row.source});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(dir.files(), (std::map<std::string, std::string>{{row.source, "\tcld\n"},
                                                               {row.target, "\td+\n\n"}}));
  }
}

}  // namespace
}  // namespace tralumex::test
