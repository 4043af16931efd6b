// Record bytes worked out from the layout tables by hand.
#include <gtest/gtest.h>

#include "format/record_bytes.h"

namespace larder {
namespace {

std::string blanks(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(LinkBlock, ClearedBlockIsFortyZerosAndABlankAndReadsAsAllZero) {
  // The block is 41 bytes, and its closing blank is the last character of prev[5]; that link must
  // still read as 0.
  const std::string cleared = cleared_link_block();
  EXPECT_EQ(cleared, "0000000000000000000000000000000000000000 ");
  const IndexLinks links = unpack_link_block(cleared);
  EXPECT_EQ(links.status, '0');
  for (int i = 1; i <= 5; ++i) {
    EXPECT_EQ(links.next[static_cast<std::size_t>(i)], 0);
    EXPECT_EQ(links.prev[static_cast<std::size_t>(i)], 0);
  }
}

TEST(LinkBlock, PacksStatusThenNextAndPrevOfEachIndexAsFourDigits) {
  IndexLinks links;
  links.status = '1';
  // Element 0 belongs to no index and is not packed. It stays 0 here so that the round trip below
  // compares equal.
  links.next = {0, 7, 0, 123, 9999, 1};
  links.prev = {0, 0, 45, 6, 0, 2};
  const std::string block = pack_link_block(links);
  // offsets 1, 9, 17, 25, 33 hold the next/prev pairs
  EXPECT_EQ(block,
            "1"
            "0007"
            "0000"
            "0000"
            "0045"
            "0123"
            "0006"
            "9999"
            "0000"
            "0001"
            "0002");
  // One status byte and ten links of four digits.
  EXPECT_EQ(block.size(), 41u);
  EXPECT_EQ(unpack_link_block(block), links);

  // A value wider than four digits keeps its last four: the block never
  // grows past 41 bytes and shifts the text behind it.
  links.next[1] = 12345;
  EXPECT_EQ(pack_link_block(links).substr(0, 9),
            "1"
            "2345"
            "0000");
  EXPECT_EQ(pack_link_block(links).size(), 41u);
}

TEST(LinkBlock, DamagedBlocksReadWithoutFailing) {
  // A short block, blanks and letters where digits belong.
  IndexLinks links = unpack_link_block("1001");
  EXPECT_EQ(links.status, '1');
  EXPECT_EQ(links.next[1], 1);
  EXPECT_EQ(links.prev[1], 0);
  // The block has its full 41 bytes, so only the bad characters are tested: "00x7" stops at the x
  // with 0, and "  12" stops at its first blank.
  links = unpack_link_block(
      "1"
      "00x7"
      "  12" +
      std::string(32, '0'));
  EXPECT_EQ(links.next[1], 0);
  EXPECT_EQ(links.prev[1], 0);
  // An empty block is padded as a whole, so even the status is a blank.
  EXPECT_EQ(unpack_link_block("").status, ' ');
  // Bytes just past the digits, and one that carries when added to, in the
  // last pair: each link still reads as the digits it starts with.
  links = unpack_link_block("1" + std::string(32, '0') +
                            "12:4"
                            "9\xff"
                            "99");
  EXPECT_EQ(links.next[5], 12);
  EXPECT_EQ(links.prev[5], 9);
  // The slash is the character right before '0', the other edge of the digit range.
  links = unpack_link_block("1" + std::string(32, '0') +
                            "0/00"
                            "0000");
  EXPECT_EQ(links.next[5], 0);
}

// The walk reads only the next link of its index: as the whole block reads.
TEST(LinkBlock, NextLinkReadsAsTheWholeBlock) {
  // Sound values come first, then fields that break off at different places. The byte \xb0 is '0'
  // with its high bit set, so a test that masks that bit would wrongly take it for a digit.
  const std::string fields[] = {"0000",
                                "0001",
                                "9999",
                                "0950",
                                "12:4",
                                "00x7",
                                "  12",
                                "-001",
                                "0/00",
                                "9\xff"
                                "99",
                                "1 23",
                                "\xb0"
                                "123"};
  for (const std::string& field : fields)
    for (int i = 1; i <= 5; ++i) {
      std::string block = "1" + std::string(40, '0');
      // Only the next field of index i is replaced, at offset 1, 9, 17, 25 or 33; the other links
      // stay zero, so reading the wrong field shows up.
      block.replace(static_cast<std::size_t>(1 + 8 * (i - 1)), 4, field);
      EXPECT_EQ(next_link(block, i), unpack_link_block(block).next[static_cast<std::size_t>(i)]) << field << " " << i;
      // Cut short inside the field: read as padded with blanks.
      const std::string cut = block.substr(0, static_cast<std::size_t>(3 + 8 * (i - 1)));
      EXPECT_EQ(next_link(cut, i), unpack_link_block(cut).next[static_cast<std::size_t>(i)]) << field << " " << i;
    }
  EXPECT_EQ(next_link("1"
                      "0123"
                      "0000" +
                          std::string(32, '0'),
                      1),
            123);
}

TEST(IngredientText, FoundWhereverItStandsInAnIngredientLine) {
  RecipeLines lines;
  // Empty lines are stored as markers, so the record has no other text that could match.
  for (int line = 1; line <= 31; ++line) lines[static_cast<std::size_t>(line)] = "";
  struct Case {
    int line;
    std::size_t column;
  };
  // Every column of a line, in the first line, a middle one and the last.
  for (const Case c : {Case{16, 0}, Case{16, 1}, Case{16, 7}, Case{16, 8}, Case{16, 28}, Case{23, 13}, Case{31, 0},
                       Case{31, 20}, Case{31, 28}}) {
    RecipeLines with = lines;
    std::string text(c.column, '.');
    // The dots before the word show that it is found inside other text, not just at the start of a
    // line or after a blank.
    text += "SAFFRON";
    with[static_cast<std::size_t>(c.line)] = text;
    // An empty line before it does not hide it.
    const std::string record = pack_record(with, cleared_link_block(), true);
    EXPECT_TRUE(ingredients_may_hold(record, "SAFFRON")) << c.line << " " << c.column;
    EXPECT_TRUE(ingredients_may_hold(record, "S")) << c.line << " " << c.column;
    EXPECT_FALSE(ingredients_may_hold(record, "SAFFRONS")) << c.line << " " << c.column;
    EXPECT_FALSE(ingredients_may_hold(record, "TRUFFLE")) << c.line << " " << c.column;
  }
  // Keys and other fields are not ingredient lines; a short record holds none.
  RecipeLines keys = lines;
  keys[1] = "SAFFRON BUNS";
  keys[16] = "1 CUP FLOUR";
  EXPECT_FALSE(ingredients_may_hold(pack_record(keys, cleared_link_block(), true), "SAFFRON"));
  // The short record ends at 259 bytes, before the ingredient area begins.
  EXPECT_FALSE(ingredients_may_hold(pack_record(keys, cleared_link_block(), false), "SAFFRON"));
  // A record cut short inside its ingredient lines.
  keys[17] = "PINCH SAFFRON";
  const std::string full = pack_record(keys, cleared_link_block(), true);
  EXPECT_TRUE(ingredients_may_hold(full.substr(0, 259 + 3 + 35 + 13), "SAFFRON"));
  EXPECT_FALSE(ingredients_may_hold(full.substr(0, 259 + 3 + 35 + 12), "SAFFRON"));
}

TEST(StoredLine, EmptyBecomesTheMarkerAndTextIsPaddedOrCut) {
  // Only the first byte is the marker; the rest of the width is blanks.
  EXPECT_EQ(stored_line("", 5), "\\    ");
  EXPECT_EQ(stored_line("   ", 5), "     ");
  EXPECT_EQ(stored_line("AB", 5), "AB   ");
  EXPECT_EQ(stored_line("ABCDEFG", 5), "ABCDE");
}

// Lines not set here stay empty and are stored as markers. Texts stand in the first and last line
// of the ingredients and of the instructions, so a shift in the offsets shows at both ends.
RecipeLines sample_lines() {
  RecipeLines lines;
  lines[1] = "APPLE PIE";
  lines[2] = "APPLES";
  lines[3] = "BAKED";
  lines[4] = "AMERICAN";
  lines[5] = "GRANDMA";
  lines[6] = "FRUIT";
  lines[7] = "46";
  lines[8] = "7";
  lines[9] = "13";
  lines[10] = "2";
  lines[11] = "1:30";
  lines[12] = "";  // empty: stored as the marker
  lines[13] = "SERVE WARM";
  lines[14] = "   ";  // blanks stay blanks
  lines[15] = "8";
  lines[16] = "6 APPLES";
  lines[20] = " SALT";
  lines[31] = "LAST";
  lines[32] = "Heat the oven.";
  lines[50] = "Serve.";
  return lines;
}

TEST(RecordLayout, FullRecordHasEveryLineAtItsOffset) {
  const std::string record = pack_record(sample_lines(), cleared_link_block(), true);
  ASSERT_EQ(record.size(), 822u);
  EXPECT_EQ(record.substr(0, 41), cleared_link_block());
  EXPECT_EQ(record.substr(41, 31), "APPLE PIE" + blanks(22));
  EXPECT_EQ(record.substr(72, 20), "APPLES" + blanks(14));
  EXPECT_EQ(record.substr(92, 15), "BAKED" + blanks(10));
  EXPECT_EQ(record.substr(107, 12), "AMERICAN" + blanks(4));
  EXPECT_EQ(record.substr(119, 30), "GRANDMA" + blanks(23));
  EXPECT_EQ(record.substr(149, 9), "FRUIT" + blanks(4));
  EXPECT_EQ(record.substr(158, 3), "46 ");
  EXPECT_EQ(record.substr(161, 2), "7 ");
  EXPECT_EQ(record.substr(163, 4), "13  ");
  EXPECT_EQ(record.substr(167, 1), "2");
  EXPECT_EQ(record.substr(168, 5), "1:30 ");
  EXPECT_EQ(record.substr(173, 22), "\\" + blanks(21));
  EXPECT_EQ(record.substr(195, 32), "SERVE WARM" + blanks(22));
  EXPECT_EQ(record.substr(227, 32), blanks(32));
  EXPECT_EQ(record.substr(259, 3), "8  ");
  EXPECT_EQ(record.substr(262, 35), "6 APPLES" + blanks(27));
  EXPECT_EQ(record.substr(297, 35), "\\" + blanks(34));     // line 17, empty
  EXPECT_EQ(record.substr(402, 35), " SALT" + blanks(30));  // line 20, second group
  EXPECT_EQ(record.substr(787, 35), "LAST" + blanks(31));
}

TEST(RecordLayout, ShortRecordEndsAfterTheFormFields) {
  const std::string record = pack_record(sample_lines(), cleared_link_block(), false);
  ASSERT_EQ(record.size(), 259u);
  EXPECT_EQ(record.substr(227, 32), blanks(32));
  RecipeLines back;
  back[15] = "OLD";
  unpack_record(record, false, back);
  EXPECT_EQ(back[1], "APPLE PIE" + blanks(22));
  EXPECT_EQ(back[15], "");
  EXPECT_EQ(back[31], "");
}

TEST(RecordLayout, InstructionRecordHoldsNineteenLinesOf47) {
  const std::string record = pack_instructions(sample_lines());
  // 19 * 47 = 893, so the last line starts at 18 * 47 = 846. Unlike a recipe record, this one has
  // no link block in front.
  ASSERT_EQ(record.size(), 893u);
  EXPECT_EQ(record.substr(0, 47), "Heat the oven." + blanks(33));
  EXPECT_EQ(record.substr(47, 47), "\\" + blanks(46));
  EXPECT_EQ(record.substr(846, 47), "Serve." + blanks(41));
  RecipeLines back;
  unpack_instructions(record, back);
  EXPECT_EQ(back[32], "Heat the oven." + blanks(33));
  // Unpacking keeps the marker as stored; turning it into an empty line is a separate step.
  EXPECT_EQ(back[33], "\\" + blanks(46));
  EXPECT_EQ(back[50], "Serve." + blanks(41));
}

TEST(RecordLayout, UnpackGivesEveryLineAtItsFullWidth) {
  RecipeLines back;
  unpack_record(pack_record(sample_lines(), "1" + std::string(40, '0'), true), true, back);
  EXPECT_EQ(back[0], "1" + std::string(40, '0'));
  EXPECT_EQ(back[1], "APPLE PIE" + blanks(22));  // 9 characters and 22 blanks
  EXPECT_EQ(back[12], "\\" + blanks(21));
  EXPECT_EQ(back[14], blanks(32));
  EXPECT_EQ(back[15], "8  ");
  EXPECT_EQ(back[20], " SALT" + blanks(30));
  EXPECT_EQ(back[31], "LAST" + blanks(31));
}

TEST(RecordLayout, TruncatedRecordReadsAsPaddedWithBlanks) {
  const std::string record = pack_record(sample_lines(), cleared_link_block(), true).substr(0, 50);
  RecipeLines back;
  unpack_record(record, true, back);
  EXPECT_EQ(back[1], "APPLE PIE" + blanks(22));
  EXPECT_EQ(back[2], blanks(20));
  // A line missing from the record reads as blanks, not as the empty marker.
  EXPECT_EQ(back[31], blanks(35));
}

}  // namespace
}  // namespace larder
