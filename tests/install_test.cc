// The program installs as a Debian tool: the binary and its manual page under the prefix, the
// page rendering without a warning, and a Debian package of both.

#include <gtest/gtest.h>

#include <string>

#include "program.h"

namespace tralumex::test {
namespace {

// Installs the existing build tree into a scratch prefix, then uses the installed files
// themselves: the binary translates a source and groff formats the page.
TEST(Install, ProgramAndManualPageUnderThePrefix) {
  ScratchDir prefix;
  const Outcome install = run_program(
      prefix.path(), {"--install", TRALUMEX_BUILD_DIR, "--prefix", prefix.path().string()}, {},
      TRALUMEX_CMAKE);
  // The checks on the install are fatal because the later steps run and read these files.
  ASSERT_EQ(install.status, 0) << install.err;
  ASSERT_TRUE(prefix.exists("bin/tralumex"));
  ASSERT_TRUE(prefix.exists("share/man/man1/tralumex.1"));
  ASSERT_TRUE(prefix.exists("share/doc/tralumex/examples/dos-system.kw"));

  prefix.write("work/prog.asm", "\tcld\n");
  const std::string program = (prefix.path() / "bin/tralumex").string();
  const Outcome run = run_program(prefix.path() / "work", {"-q", "prog.asm"}, {}, program);
  EXPECT_EQ(run.status, 0);
  // cld becomes d+; having no operands, its line end also serves as separator and is written
  // twice, hence the blank line.
  EXPECT_EQ(prefix.read("work/prog.s"), "\td+\n\n");

  // -ww turns on all groff warnings and -z drops the formatted page. Warnings leave the exit
  // status at 0, so stderr must be empty too.
  const Outcome groff = run_program(
      prefix.path(), {"-ww", "-z", "-man", (prefix.path() / "share/man/man1/tralumex.1").string()},
      {}, "/usr/bin/groff");
  EXPECT_EQ(groff.status, 0);
  EXPECT_EQ(groff.err, "");
  EXPECT_EQ(groff.out, "");
}

TEST(Install, DebianPackageHoldsTheProgramAndItsPage) {
  ScratchDir dir;
  // -B makes the scratch directory the package's destination, keeping the build tree free of it.
  const Outcome pack =
      run_program(dir.path(),
                  {"--config", std::string(TRALUMEX_BUILD_DIR) + "/CPackConfig.cmake", "-G", "DEB",
                   "-B", dir.path().string()},
                  {}, TRALUMEX_CPACK);
  ASSERT_EQ(pack.status, 0) << pack.out << pack.err;
  std::string deb;
  // The package is found by its extension, so its full file name may change freely.
  for (const auto& entry : fs::directory_iterator(dir.path())) {
    if (entry.path().extension() == ".deb") deb = entry.path().string();
  }
  ASSERT_FALSE(deb.empty());
  const Outcome contents = run_program(dir.path(), {"--contents", deb}, {}, "/usr/bin/dpkg-deb");
  EXPECT_NE(contents.out.find("./usr/bin/tralumex"), std::string::npos) << contents.out;
  EXPECT_NE(contents.out.find("./usr/share/man/man1/tralumex.1"), std::string::npos);
  EXPECT_NE(contents.out.find("./usr/share/doc/tralumex/examples/dos-system.kw"),
            std::string::npos);
  // With two fields asked for, dpkg-deb prints each name before its value; with one it would print
  // the value alone.
  const Outcome fields =
      run_program(dir.path(), {"--field", deb, "Package", "Maintainer"}, {}, "/usr/bin/dpkg-deb");
  EXPECT_NE(fields.out.find("Package: tralumex\n"), std::string::npos) << fields.out;
  EXPECT_NE(fields.out.find("Maintainer: "), std::string::npos);
}

}  // namespace
}  // namespace tralumex::test
