// `lanekeep --describe` as a level designer reads it: each component type with its fields, their kinds and
// the defaults a new component holds, and the methods a button or animation event may call.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "ChildProcess.h"

namespace lanekeep::test {
namespace {

// The reference split into its blocks: type name -> the indented lines under it.
std::map<std::string, std::vector<std::string>> Blocks(const std::string& out) {
  std::map<std::string, std::vector<std::string>> blocks;
  std::istringstream in(out);
  std::string line;
  std::string type;
  while (std::getline(in, line)) {
    if (line.rfind("  ", 0) == 0) {
      blocks[type].push_back(line);
    } else {
      type = line;
      blocks[type];
    }
  }
  return blocks;
}

bool Has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(DescribeTest, ListsEngineAndGameTypesWithFieldKindsDefaultsAndMethods) {
  const ProcessResult run = RunLanekeep({"--describe"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.err, "");
  const auto blocks = Blocks(run.out);
  // Nothing printed before the first type.
  EXPECT_EQ(blocks.count(""), 0u);
  const struct {
    const char* type;
    const char* line;
  } cases[] = {
      // A game script: enemy health is a float field that starts at 100.
      {"GoblinControler", "  dameGoblin float 100"},
      {"GoblinControler", "  speed float 0"},
      {"GoblinControler", "  method SetKhien()"},
      // Engine components: a colour and a flag with their defaults.
      {"Sprite", "  color colour [1,1,1,1]"},
      {"Sprite", "  flipX bool false"},
      {"Sprite", "  image string \"\""},
      // A list of references starts empty; a single reference starts null.
      {"ManagerEmnemy", "  PointRandom list of object []"},
      {"ManagerEmnemy", "  boss object null"},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(blocks.count(c.type), 1u) << c.type << " missing from\n" << run.out;
    EXPECT_TRUE(Has(blocks.at(c.type), c.line)) << c.type << " lacks \"" << c.line << "\"";
  }
  // Types come sorted, each once.
  std::vector<std::string> names;
  for (const auto& [name, lines] : blocks)
    names.push_back(name);
  std::vector<std::string> printed;
  std::istringstream in(run.out);
  for (std::string line; std::getline(in, line);)
    if (line.rfind("  ", 0) != 0) printed.push_back(line);
  EXPECT_EQ(printed, names);
}

TEST(DescribeTest, RunsNothingElse) {
  const ProcessResult run = RunLanekeep({"--describe", "--check-content"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find("--describe"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace lanekeep::test
