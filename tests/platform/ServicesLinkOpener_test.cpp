/*
 * Checks that a link opener accepts exactly the link it was configured with, and that the link
 * reaches the desktop handler unchanged. The recording opener shows what would be opened without
 * starting a program. The desktop opener starts a real process, first a small script that writes
 * down its arguments and then a path that does not exist. Refusals are read from the log, which
 * the fixture captures.
 */
#include "platform/services/LinkOpener.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/Log.h"
#include "platform/services/DesktopLinkOpener.h"
#include "platform/services/RecordingLinkOpener.h"

namespace lk::test {
namespace {

constexpr const char* kStorePage = "https://example.com/apps/lanekeep";
// Every character a shell would act on, inside a link that is otherwise a plain https link.
constexpr const char* kShellyLink = "https://example.com/x?a=1&b=$(touch${IFS}pwned);c=`id`|d>e'f\"g\\h*";

class LinkOpenerTest : public ::testing::Test {
 protected:
  LinkOpenerTest() {
    log.SetCapture(true);
    // The empty sink keeps expected refusals out of the test output; capturing still holds them
    // for Contains.
    log.SetSink([](LogLevel, std::string_view) {});
  }
  Log log;
};

TEST_F(LinkOpenerTest, OpensOnlyTheConfiguredWebLink) {
  struct Case {
    std::string url;
    bool opens;
    const char* reason;
  };
  // The comparison is exact: a trailing slash or an upper-case scheme is refused. HTTPS does pass
  // the check for a web link, as its reason shows, and fails at the comparison.
  const Case cases[] = {
      {kStorePage, true, ""},
      {"https://example.com/apps/other", false, "not the link configured"},
      {"https://example.com/apps/lanekeep/", false, "not the link configured"},
      {"HTTPS://example.com/apps/lanekeep", false, "not the link configured"},
      {"javascript:alert(1)", false, "not an http or https link"},
      {"file:///etc/passwd", false, "not an http or https link"},
      {"mailto:someone@example.com", false, "not an http or https link"},
      {"-https://example.com/apps/lanekeep", false, "not an http or https link"},
      {"https://example.com/apps/lanekeep --new-window", false, "a space or a control character"},
      {"https://example.com/apps/lanekeep\nforged log line", false, "a space or a control character"},
      {"https://", false, "names no host"},
      {"", false, "not an http or https link"},
  };
  RecordingLinkOpener opener(kStorePage, log);
  for (const Case& c : cases) {
    log.ClearCaptured();
    EXPECT_EQ(opener.Open(c.url), c.opens) << c.url;
    if (!c.opens) {
      EXPECT_TRUE(log.Contains(c.reason)) << c.url;
    }
  }
  // Twelve links were tried and the list holds one, so a refused link leaves no trace among the
  // opened ones.
  EXPECT_EQ(opener.Opened(), std::vector<std::string>{kStorePage});
  // The forged line stays inside the refusal.
  for (const std::string& line : log.Captured())
    EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(LinkOpenerTest, AConfiguredLinkThatIsNoWebLinkOpensNothing) {
  RecordingLinkOpener opener("ftp://example.com/file", log);
  EXPECT_TRUE(log.Contains("no link will open"));
  // Even the very string that was configured is refused, so being equal to the configured link is
  // not enough.
  EXPECT_FALSE(opener.Open("ftp://example.com/file"));
  EXPECT_TRUE(opener.Opened().empty());
}

TEST_F(LinkOpenerTest, ShellCharactersTravelUntouchedAsOneArgument) {
  RecordingLinkOpener recording(kShellyLink, log);
  ASSERT_TRUE(recording.Open(kShellyLink));
  EXPECT_EQ(recording.Opened(), std::vector<std::string>{kShellyLink});

  DesktopLinkOpener desktop(kShellyLink, log);
  // The command is a list of arguments and not one line of text, so there is no quoting to get
  // right.
  EXPECT_EQ(desktop.CommandFor(kShellyLink), (std::vector<std::string>{"xdg-open", kShellyLink}));
}

// Starts a stand-in for xdg-open that writes down the arguments it got: the link must arrive as one
// argument, byte for byte, and nothing in it may run.
TEST_F(LinkOpenerTest, DesktopOpenerStartsTheHandlerWithTheLinkAsItsOnlyArgument) {
  // The process id keeps test runs at the same time apart, and a leftover folder of that name is
  // cleared first.
  const auto dir = std::filesystem::temp_directory_path() / ("lanekeep-link-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  const auto handler = dir / "fake-open";
  const auto args = dir / "args";
  {
    // The inner scope closes the script before it is started; Linux refuses to execute a file that
    // is still open for writing.
    std::ofstream script(handler);
    // Writes the number of arguments on one line, then the first argument without a newline, which
    // gives the "1" and the link expected below.
    script << "#!/bin/sh\nprintf '%s\\n' \"$#\" > '" << args.string() << "'\nprintf '%s' \"$1\" >> '"
           << args.string() << "'\n";
  }
  ::chmod(handler.c_str(), 0755);

  const std::filesystem::path before = std::filesystem::current_path();
  std::filesystem::current_path(dir);  // where `touch pwned` would have landed
  DesktopLinkOpener opener(kShellyLink, log, handler.string());
  EXPECT_TRUE(opener.Open(kShellyLink));
  // Open returns once the handler is started, so the script must be waited for before its output
  // is read.
  EXPECT_EQ(opener.WaitForHandlers(), 1);
  std::filesystem::current_path(before);

  std::ifstream in(args);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), std::string("1\n") + kShellyLink);
  EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
  std::filesystem::remove_all(dir);
}

TEST_F(LinkOpenerTest, DesktopOpenerReportsAHandlerThatCannotStart) {
  DesktopLinkOpener opener(kStorePage, log, "/nonexistent/lanekeep-open");
  EXPECT_FALSE(opener.Open(kStorePage));
  EXPECT_TRUE(log.Contains("cannot start /nonexistent/lanekeep-open"));
}

}  // namespace
}  // namespace lk::test
