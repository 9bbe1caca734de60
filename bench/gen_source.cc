// Writes a deterministic TASM source of a requested size to standard output, so that the whole
// program can be timed on text that looks like real programs rather than one example repeated:
// modules of equates, a data segment and a code segment of procedures, with the operand forms,
// comments, labels and layouts that hand-written sources have.
//
//   gen_source [--bytes N] [--seed S] [--crlf] [--no-double-quotes] [--no-segment-writes]
//
// The last two options make a source that a peer converter used for comparison survives: it
// loops forever on a double-quoted string followed by a comment, and it overflows a buffer once a
// file has pushed, popped or moved into segment registers a few hundred times.
//
// The same arguments always give the same bytes; the output is exactly N bytes unless N is too
// small to hold the closing lines.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Parses the options in main, then lets one Generator write assembly text until the byte limit is
// reached. Its run emits a fixed prologue and numbered modules. The methods for operands,
// statements and labels only return strings; the larger pieces hand whole lines to put, which
// keeps the byte count and holds back room for the lines that must close the text. Once put has
// refused a line the text stops, and finish closes what is open and pads the rest. All choices
// come from one Random, so adding, removing or reordering a single draw changes the output that
// follows it.
struct Options {
  std::uint64_t bytes = 1'000'000;
  std::uint64_t seed = 1;
  // With this set each line costs one byte more against the limit, so the same seed yields fewer
  // lines.
  bool crlf = false;
  // When false, remark turns double quotes into single ones, and quoted delimits with single
  // quotes and leaves out double quotes found in the text.
  bool double_quotes = true;
  // When false, move and push_pop use a general 16-bit register where they would name a segment
  // register as the destination or stack operand. Reads such as mov ax, ds stay.
  bool segment_writes = true;
};

// splitmix64: small and fully defined, so a seed gives the same text with any standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  // The state moves by a fixed odd step and only the returned copy is scrambled, so a seed of 0
  // works like the others. The arithmetic must stay unsigned 64-bit, because it depends on
  // wrapping.
  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  // The modulo bias is far too small to matter for a benchmark source.
  std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
  // Both ends are included: between(2, 4) takes below(3), which is 0 to 2, and returns 2 to 4.
  // high must not be less than low; high one less than low would make below divide by zero.
  int between(int low, int high) { return low + static_cast<int>(below(high - low + 1)); }
  // True for percent of the 100 equally likely values, so 0 never holds and 100 always does. A
  // draw is used up in either case.
  bool chance(int percent) { return below(100) < static_cast<std::size_t>(percent); }
  template <typename List>
  std::string_view pick(const List& list) {
    // Entries are equally likely, so a list gives one more weight by repeating it. An empty list
    // would divide by zero in below.
    return list[below(std::size(list))];
  }

 private:
  std::uint64_t state_;
};

using std::string;
using std::string_view;

// Concatenates in the order written. The parts of a braced list are evaluated left to right, while
// the operands of + and the arguments of a call are not: joining through this keeps the random
// draws, and so the bytes, the same with every compiler.
string join(std::initializer_list<string_view> parts) {
  // The views may point at temporary strings made in the braced list. Those live until the end of
  // the statement that calls join, so they are still valid while being copied here.
  string text;
  for (string_view part : parts) text += part;
  return text;
}

constexpr string_view reg8[] = {"al", "ah", "bl", "bh", "cl", "ch", "dl", "dh"};
// Repeats set the weights: ax, bx and cx each come up in two picks out of ten, the other four in
// one.
constexpr string_view reg16[] = {"ax", "bx", "cx", "dx", "si", "di", "bp", "ax", "bx", "cx"};
constexpr string_view reg32[] = {"eax", "ebx", "ecx", "edx", "esi", "edi", "ebp"};
constexpr string_view segment_regs[] = {"ds", "es", "es", "ss", "fs", "gs"};
constexpr string_view alu_ops[] = {"add", "sub", "cmp", "cmp",  "and", "or",
                                   "xor", "adc", "sbb", "test", "add", "sub"};
constexpr string_view shift_ops[] = {"shl", "shr", "sar", "sal", "rol", "ror", "rcl", "rcr"};
constexpr string_view unary_ops[] = {"inc", "dec", "inc", "dec",  "neg",
                                     "not", "mul", "div", "idiv", "imul"};
constexpr string_view cond_jumps[] = {"je", "jne", "jz", "jnz", "jb", "jnb", "jae", "ja",  "jbe",
                                      "jl", "jle", "jg", "jge", "jc", "jnc", "js",  "jns", "jcxz"};
constexpr string_view loop_ops[] = {"loop", "loop", "loop", "loope", "loopne", "loopz", "loopnz"};
// The tab between prefix and instruction is part of the entry; string_op sometimes swaps it for a
// blank.
constexpr string_view string_ops[] = {
    "rep\tmovsb",  "rep\tmovsw", "rep\tstosb", "rep\tstosw", "repne\tscasb", "repe\tcmpsb",
    "repz\tcmpsw", "rep movsd",  "lodsb",      "lodsw",      "stosb",        "stosw",
    "movsb",       "movsw",      "scasb",      "cmpsb",      "rep\tinsb",    "outsb"};
constexpr string_view plain_ops[] = {"cld",   "std",  "cbw",   "cwd",  "cwde", "cdq", "nop",
                                     "pushf", "popf", "pusha", "popa", "cli",  "sti", "clc",
                                     "stc",   "cmc",  "xlat",  "lahf", "sahf", "cld", "nop"};
constexpr string_view interrupts[] = {"21h", "21h", "21h", "21h", "10h", "16h", "20h", "33h"};
constexpr string_view word_memory[] = {
    "[bx]",    "[bp-2]",    "[bx+si+4]", "[si]",    "[di+3]",    "[bx+di]", "[bp+6]",   "[si+2]",
    "[bx+si]", "[bp+di-4]", "[di]",      "[bx+10]", "[bp+si+8]", "[si-1]",  "[bx+2*2]", "[bp+4]"};
constexpr string_view wide_memory[] = {"[ebx*4+esi]", "[eax+ecx*2+8]", "[esi+4]", "[ebp+8]",
                                       "[edi]",       "[ebx+eax]",     "[esp+4]", "[edx*8]"};
// Indexed by operand size in bytes, 1, 2 or 4; the entries at 0 and 3 only fill the gaps.
constexpr string_view ptr_words[] = {"", "byte ptr ", "word ptr ", "", "dword ptr "};
// The quotes, semicolons and commas inside these are deliberate content. The empty entry makes
// remark return a lone semicolon.
constexpr string_view remarks[] = {
    "load the count, then loop",
    "don't touch ds here",
    "the \"fast\" path",
    "save ax, bx and cx",
    "compare with ','",
    "DOS: print a '$'-terminated string",
    "BIOS: wait for a key",
    "next row",
    "x = x * 2 + 1",
    "TODO: check for overflow, later",
    "'a'..'z' only",
    "clear the direction flag",
    "see \"table\" above; keep in step",
    "es:di -> destination",
    "carry set: error",
    "length in cx",
    "skip blanks, tabs and commas",
    "",
    "ok",
    "restore the caller's registers",
};
constexpr string_view headings[] = {
    "string helpers",    "screen output",     "keyboard input", "table lookup",
    "block checksums",   "number conversion", "memory moves",   "timer and delays",
    "command-line args", "file access",
};
// These go through quoted, which deals with the apostrophe in one entry and the double quotes in
// another.
constexpr string_view texts[] = {
    "Hello, world!",     "Press any key...", "Error: file not found",
    "Don't panic",       "Name? ",           "A;B;C",
    "1) Start, 2) Quit", "Say \"hi\"",       "$",
    "0123456789ABCDEF",  "Out of memory",    "ok",
};
constexpr string_view proc_bases[] = {"print", "read_key", "copy",  "fill",  "scan",
                                      "sum",   "upcase",   "draw",  "parse", "to_hex",
                                      "delay", "open",     "close", "clear", "compare"};
// Some of these are also instruction names, such as loop; new_label adds the module suffix and a
// number, so a label never equals the bare word.
constexpr string_view label_bases[] = {"next", "again", "skip", "done", "found", "retry",
                                       "loop", "cont",  "fail", "ok",   "store", "check"};
constexpr string_view comment_rules[] = {";----------------------------------------------",
                                         ";==============================================", ";"};

// What has to be closed when the text stops: the open procedure and segment, and whether the
// start label exists for the END line.
struct Openings {
  // Empty when no procedure is open. closing_size and finish both test for that.
  string proc;
  string segment;
  // Set once module 0 has written its start label, and kept until the end of the text.
  bool start = false;
};

class Generator {
 public:
  explicit Generator(const Options& options)
      : random_(options.seed),
        limit_(options.bytes),
        eol_(options.crlf ? "\r\n" : "\n"),
        double_quotes_(options.double_quotes),
        segment_writes_(options.segment_writes),
        seed_(options.seed) {}

  // full_ is only tested between modules. When the limit is hit inside one, the rest of that
  // module is still generated, but put drops its lines. finish appends straight to buffer_, so the
  // last flush has to come after it.
  void run() {
    prologue();
    for (int m = 0; !full_; ++m) module(m);
    finish();
    flush();
  }

 private:
  // ---- output and size ----

  static std::size_t closing_size(const Openings& o, std::size_t eol) {
    // Must count exactly the lines finish writes. The 5 is a tab plus endp or ends. With start
    // set, procedure copy_0_1, segment code_0 and a one-byte line end, the sum is 11 + 14 + 12 =
    // 37.
    std::size_t size = (o.start ? string_view("\tend\tstart") : string_view("\tend")).size() + eol;
    if (!o.proc.empty()) size += o.proc.size() + 5 + eol;
    if (!o.segment.empty()) size += o.segment.size() + 5 + eol;
    return size;
  }

  // Writes a line, unless it would leave no room for the closing lines; then nothing more is
  // written.
  void put(string_view text, const Openings& after) {
    // Stays shut after the first refusal. Otherwise a shorter later line could still fit and
    // appear after a gap in the text.
    if (full_) return;
    const std::size_t size = text.size() + eol_.size();
    // The room held back is for the state after this line, so a line that opens a segment must
    // leave space for its ends line too. This keeps written_ plus the closing lines within limit_
    // after each accepted line.
    if (written_ + size + closing_size(after, eol_.size()) > limit_) {
      full_ = true;
      return;
    }
    buffer_ += text;
    buffer_ += eol_;
    written_ += size;
    // Updated only when the line is accepted, so openings_ describes what is really in the output.
    // A refused proc line leaves no procedure to close.
    openings_ = after;
    // Hands the text over in pieces of about 64 KB, so memory for it does not grow with the
    // requested size. written_ is separate from the buffer's length for this reason.
    if (buffer_.size() >= (1 << 16)) flush();
  }
  void put(string_view text) { put(text, openings_); }

  void flush() {
    // The count returned by fwrite is not used; a failed write leaves the error flag of stdout
    // set, and main turns that into the exit status.
    std::fwrite(buffer_.data(), 1, buffer_.size(), stdout);
    buffer_.clear();
  }

  // Closes what is open, padding with a comment line (or blanks) to the exact size.
  void finish() {
    // Innermost first: the procedure, then the segment around it, then the END line.
    std::vector<string> closing;
    if (!openings_.proc.empty()) closing.push_back(openings_.proc + "\tendp");
    if (!openings_.segment.empty()) closing.push_back(openings_.segment + "\tends");
    closing.push_back(openings_.start ? "\tend\tstart" : "\tend");
    const std::size_t needed = written_ + closing_size(openings_, eol_.size());
    // The sizes are unsigned, so the comparison prevents a wrap to a huge gap. It matters when the
    // limit is smaller than the bare END line, which is then written anyway and makes the output
    // longer than asked.
    std::size_t gap = needed < limit_ ? limit_ - needed : 0;
    // A comment line needs at least the semicolon and a line end. With a one-byte line end, a gap
    // of 10 becomes a semicolon, 8 dashes and the line end. A smaller gap, 1 byte or at most 2
    // with CRLF, becomes blanks after the END line.
    if (gap >= 1 + eol_.size()) {
      buffer_ += ';' + string(gap - 1 - eol_.size(), '-') + eol_;
      gap = 0;
    }
    closing.back().append(gap, ' ');
    for (const string& text : closing) buffer_ += text + eol_;
  }

  // ---- layout ----

  string indent() {
    const std::size_t r = random_.below(100);
    if (r < 75) return "\t";
    if (r < 90) return "        ";
    if (r < 94) return "    ";
    if (r < 97) return "\t\t";
    return " \t";
  }

  // The blanks after a name that starts a line, aligned as people do.
  string after_name(string_view name) {
    // A name too long for the first column falls through to the next test. With r = 20, msg_3 gets
    // 3 blanks to reach column 8, while a name of 10 characters gets 6 to reach column 16. At
    // least one blank or tab is always returned, so the name never runs into what follows.
    const std::size_t r = random_.below(100);
    if (r < 45 && name.size() < 8) return string(8 - name.size(), ' ');
    if (r < 60 && name.size() < 16) return string(16 - name.size(), ' ');
    if (r < 70) return " ";
    // The extra draw is made only for names shorter than 8, so the length of a name affects the
    // random sequence as well as the layout.
    return name.size() < 8 && random_.chance(30) ? "\t\t" : "\t";
  }

  string after_mnemonic(string_view mnemonic) {
    const std::size_t r = random_.below(100);
    if (r < 75) return "\t";
    // The length test also guards the subtraction below, which would wrap for a mnemonic longer
    // than 8. A three-letter one is padded with 5 blanks.
    if (r < 90 || mnemonic.size() >= 8) return " ";
    return string(8 - mnemonic.size(), ' ');
  }

  string comma() {
    const std::size_t r = random_.below(100);
    if (r < 65) return ", ";
    if (r < 96) return ",";
    return " , ";
  }

  string remark() {
    string text(random_.pick(remarks));
    if (!double_quotes_) {
      for (char& c : text) {
        // Replaced one for one, so the remark keeps its length.
        if (c == '"') c = '\'';
      }
    }
    return text.empty() ? ";" : "; " + text;
  }

  string trailing_comment() {
    const std::size_t r = random_.below(100);
    const string gap = r < 40 ? "\t\t" : r < 70 ? "\t\t\t" : r < 90 ? "\t" : "  ";
    return gap + remark();
  }

  string quoted(string_view text) {
    const bool has_single = text.find('\'') != string_view::npos;
    const bool has_double = text.find('"') != string_view::npos;
    // Text with an apostrophe takes double quotes whenever they are allowed, without a draw; other
    // text takes them in 35 of 100 cases. Text that contains a double quote always goes to the
    // single-quoted form below.
    if (double_quotes_ && !has_double && (has_single || random_.chance(35))) {
      return '"' + string(text) + '"';
    }
    string out = "'";
    for (char c : text) {
      // With double quotes turned off, Say "hi" comes out as 'Say hi', and Don't panic as 'Don''t
      // panic'.
      if (c == '"' && !double_quotes_) continue;
      if (c == '\'') out += '\'';  // a quote inside is written twice
      out += c;
    }
    return out + "'";
  }

  // Ties a name to the current module: with suffix_ at _3, msg becomes msg_3. Definitions and uses
  // both go through here or append suffix_ themselves, which is what makes them match.
  string name(string_view base) const { return string(base) + suffix_; }

  // Comment lines and blank lines between statements, about one line in six.
  void interlude() {
    // Out of 1000: 120 give a remark, 30 a rule with a heading under it, 35 a blank line, and the
    // remaining 815 nothing.
    const std::size_t r = random_.below(1000);
    if (r < 120) {
      put(join({random_.chance(30) ? indent() : "", remark()}));
    } else if (r < 150) {
      put(random_.pick(comment_rules));
      put(join({"; ", random_.pick(headings), ", part ", std::to_string(random_.below(9))}));
    } else if (r < 185) {
      // Some of the blank lines hold only blanks or tabs instead of being empty.
      put(random_.chance(85) ? "" : indent());
    }
  }

  // ---- numbers and operands ----

  string hex(std::uint64_t value, int digits) {
    static constexpr char digit_chars[] = "0123456789ABCDEF";
    string text;
    // Takes the digits from the highest down, padding with zeros and cutting off whatever lies
    // above the requested width: 9 with 2 digits gives 09, and 0x1234 with 2 digits gives 34.
    for (int i = digits - 1; i >= 0; --i) text += digit_chars[(value >> (4 * i)) & 15];
    // A hexadecimal number must start with a digit.
    if (text[0] > '9') text.insert(0, "0");
    return text + (random_.chance(10) ? "H" : "h");
  }

  string binary(std::uint64_t value, int digits) {
    string text;
    for (int i = digits - 1; i >= 0; --i) text += ((value >> i) & 1) != 0 ? '1' : '0';
    return text + "b";
  }

  string immediate(int size) {
    const std::uint64_t max = size == 1 ? 0xFF : size == 2 ? 0xFFFF : 0xFFFFFFFF;
    const std::size_t r = random_.below(100);
    // The byte range stops at 127, so the number also fits a signed byte. Other sizes get 0 to
    // 4999.
    if (r < 28) return std::to_string(random_.below(size == 1 ? 128 : 5000));
    // Both values are drawn before the branches that use them, so the later forms consume these
    // draws too. Moving them into the branches would change the text that follows.
    const std::uint64_t value = random_.next();
    const bool short_form = random_.chance(50);
    // The short form keeps only the lowest two digits, whatever the operand size.
    if (r < 52) return hex(value & max, short_form ? 2 : size * 2);
    if (r < 60) return binary(value & 0xFF, short_form ? 4 : 8);
    if (r < 68) {
      static constexpr string_view chars[] = {"a", "z", "A", ",", "0", "9", ";", " "};
      return quoted(random_.pick(chars));
    }
    if (r < 80) {
      // These must stay among the names that equates defines for each module.
      static constexpr string_view equates[] = {"NREP", "MASK", "BUFSZ", "SHIFTED"};
      return name(random_.pick(equates));
    }
    if (r < 94) {
      static constexpr string_view forms[] = {
          "(NREP#+1)*2",    "BUFSZ# shl 1", "not MASK#",  "MASK# and 3",
          "(1 shl 4) or 1", "NREP#*4+2",    "BUFSZ#/2-1", "(MASK# or 80h) and 0FFh",
          "len# - 1",       "NREP# shr 1"};
      string form(random_.pick(forms));
      // Each # stands for the module suffix, so NREP#*4+2 becomes NREP_3*4+2. The loop ends
      // because suffix_ contains no # itself.
      for (std::size_t at; (at = form.find('#')) != string::npos;) form.replace(at, 1, suffix_);
      return form;
    }
    return "-" + std::to_string(random_.between(1, 16));
  }

  string reg(int size) {
    if (size == 1) return string(random_.pick(reg8));
    if (size == 2) return string(random_.pick(reg16));
    return string(random_.pick(reg32));
  }

  // Half of the operands are words, three in ten bytes and two in ten doublewords.
  int operand_size() {
    const std::size_t r = random_.below(10);
    return r < 5 ? 2 : r < 8 ? 1 : 4;
  }

  string ptr_word(int size) { return string(ptr_words[size == 4 ? 4 : size]); }

  // A memory operand of the given size; `sized` forces the size to be spelled out, as when the
  // other operand is an immediate.
  string memory(int size, bool sized) {
    // One draw serves all the tests, so the later ranges are what the earlier ones leave over. For
    // a word, 0 to 11 gives a stack equate, 12 to 29 a named variable, 30 to 41 a table or buffer
    // with an index, and the rest a bare address.
    const std::size_t r = random_.below(100);
    if (size == 4 && r < 45) return ptr_word(4) + string(random_.pick(wide_memory));
    if (size == 2 && r < 12) return random_.chance(50) ? name("ARG") : name("LOCV");
    if (r < 30) {
      // A named variable carries its own size.
      if (size == 1) return random_.chance(50) ? name("bvar") : name("msg") + "[si]";
      if (size == 2) return random_.chance(50) ? name("wvar") : name("table") + "[bx+di]";
      return name("far_ptr");
    }
    string address(random_.pick(word_memory));
    if (r < 42) address = name(random_.chance(50) ? "table" : "buffer") + address;
    if (random_.chance(12)) {
      static constexpr string_view overrides[] = {"es:", "ds:", "cs:", "ss:"};
      // Inserted in front of the whole address, variable name included, and the size word then
      // goes before it: word ptr es:table_3[si].
      address.insert(0, random_.pick(overrides));
    }
    // The chance is drawn only when the size is not forced.
    return (sized || random_.chance(15) ? ptr_word(size) : "") + address;
  }

  // ---- statements ----

  string statement(string_view mnemonic, const std::vector<string>& operands) {
    string text(mnemonic);
    // Changes letters only, so the tab inside an entry such as rep movsb survives. Operands keep
    // their case.
    if (random_.chance(4)) {
      for (char& c : text) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
    }
    // Returns before the separator is added, so an instruction without operands has no trailing
    // blank from here.
    if (operands.empty()) return text;
    text += after_mnemonic(mnemonic);
    for (std::size_t i = 0; i < operands.size(); ++i) {
      if (i > 0) text += comma();
      text += operands[i];
    }
    return text;
  }

  // The operand size is drawn up front, also for the forms that ignore it. Operands stand in
  // braced lists here and in the other statement builders, which fixes the order of their draws.
  string move() {
    const std::size_t r = random_.below(100);
    const int size = operand_size();
    if (r < 22) return statement("mov", {reg(size), reg(size)});
    if (r < 40) return statement("mov", {reg(size), immediate(size)});
    if (r < 55) return statement("mov", {reg(size), memory(size, false)});
    if (r < 66) return statement("mov", {memory(size, false), reg(size)});
    // Neither an immediate nor a bare address tells the width, so the memory operand is asked for
    // with its size.
    if (r < 72) return statement("mov", {memory(size, true), immediate(size)});
    if (r < 78) {
      static constexpr string_view targets[] = {"dx", "si", "di", "bx"};
      static constexpr string_view vars[] = {"msg", "table", "buffer", "prompt"};
      string address = "offset " + name(random_.pick(vars));
      if (random_.chance(20)) address += "+" + std::to_string(random_.between(1, 9));
      return statement("mov", {string(random_.pick(targets)), address});
    }
    if (r < 81) return statement("mov", {"ax", "seg " + name("msg")});
    if (r < 85) return statement("mov", {"ax", name("data")});
    if (r < 89) {
      // Both choices use exactly one draw, so this line alone does not shift the random sequence
      // when the option changes.
      const string target = segment_writes_ ? string(random_.pick(segment_regs)) : reg(2);
      return statement("mov", {target, "ax"});
    }
    if (r < 91) return statement("mov", {"ax", string(random_.pick(segment_regs))});
    if (r < 95) {
      static constexpr std::uint64_t dos_functions[] = {9, 0x4C, 2, 1, 0x3D, 0x3F};
      return statement("mov",
                       {"ah", hex(dos_functions[random_.below(std::size(dos_functions))], 2)});
    }
    if (r < 97) return statement("mov", {"cx", name(random_.chance(50) ? "NREP" : "len")});
    return statement("mov", {"ax", "4C00h"});
  }

  string arithmetic() {
    const string_view op = random_.pick(alu_ops);
    const int size = operand_size();
    const std::size_t r = random_.below(100);
    if (r < 30) return statement(op, {reg(size), reg(size)});
    if (r < 60) return statement(op, {reg(size), immediate(size)});
    if (r < 75) return statement(op, {reg(size), memory(size, false)});
    if (r < 88) return statement(op, {memory(size, false), reg(size)});
    return statement(op, {memory(size, true), immediate(size)});
  }

  string unary() {
    const int size = operand_size();
    // With a single operand no register can imply the width, so memory is asked for with its size.
    const string operand = random_.chance(70) ? reg(size) : memory(size, true);
    return statement(random_.pick(unary_ops), {operand});
  }

  string shift() {
    const int size = operand_size();
    const string target = random_.chance(80) ? reg(size) : memory(size, true);
    const std::size_t r = random_.below(3);
    // A count of one, the cl register and a number from 2 to 7 are equally likely.
    const string count = r == 0 ? "1" : r == 1 ? "cl" : std::to_string(random_.between(2, 7));
    return statement(random_.pick(shift_ops), {target, count});
  }

  string push_pop() {
    const string_view op = random_.chance(50) ? "push" : "pop";
    const std::size_t r = random_.below(100);
    if (r < 60) return statement(op, {reg(random_.chance(85) ? 2 : 4)});
    // Takes over the whole range 60 to 79, which the two segment register lines below would
    // otherwise handle.
    if (r < 80 && !segment_writes_) return statement(op, {reg(2)});
    // cs appears only with push, since the processor has no pop into cs; a pop in that range gets
    // ds.
    if (r < 75) return statement(op, {string(r < 65 && op == "push" ? "cs" : "ds")});
    if (r < 80) return statement(op, {"es"});
    if (r < 90) return statement(op, {memory(2, true)});
    // Always push, whichever operation was drawn, because an immediate cannot be popped into.
    return statement("push", {immediate(2)});
  }

  string address_load() {
    const std::size_t r = random_.below(100);
    static constexpr string_view index_regs[] = {"si", "di", "bx", "dx"};
    // Drawn before the branches, so the forms with a fixed target also use it up.
    const string target(random_.pick(index_regs));
    if (r < 35)
      return statement("lea", {target, "[bx+" + std::to_string(random_.between(1, 9)) + "]"});
    if (r < 60) return statement("lea", {target, name(random_.chance(50) ? "msg" : "table")});
    if (r < 70) return statement("lea", {target, name("buffer") + "[bx+si]"});
    if (r < 78) return statement("lea", {"edi", "[esi+ecx*2]"});
    if (r < 90) return statement("les", {"di", name("far_ptr")});
    return statement("lds", {"si", "dword ptr [bp+4]"});
  }

  string jump() {
    const std::size_t r = random_.below(100);
    if (r < 60) {
      const string_view op = random_.pick(cond_jumps);
      return statement(op, {jump_target()});
    }
    if (r < 75) return statement("jmp", {"short " + jump_target()});
    if (r < 87) return statement("jmp", {jump_target()});
    if (r < 92) return statement("jmp", {"$+2"});
    if (r < 96) return statement("jmp", {"word ptr [bx]"});
    return loop();
  }

  string loop() {
    const string_view op = random_.pick(loop_ops);
    return statement(op, {jump_target()});
  }

  string call() {
    // No procedure is finished while the first one is being written, so its calls are all
    // indirect.
    if (procs_.empty() || random_.chance(5)) return statement("call", {"word ptr [bx+si]"});
    // Mostly recent procedures, as a real program calls its neighbours.
    const std::size_t window = procs_.size() < 20 ? procs_.size() : 20;
    // Counts back from the newest entry: with 3 procedures the window is 3 and the index runs from
    // 2 down to 0. The list carries over between modules, so early calls in a module can reach
    // into the previous ones.
    return statement("call", {procs_[procs_.size() - 1 - random_.below(window)]});
  }

  string interrupt() { return statement("int", {string(random_.pick(interrupts))}); }

  string string_op() {
    if (random_.chance(6)) return statement("rep\tmovs", {"byte ptr es:[di]", "byte ptr [si]"});
    string op(random_.pick(string_ops));
    if (random_.chance(20)) {
      // Only entries with a tab change; those already written with a blank, or without a prefix,
      // stay as they are.
      if (const std::size_t tab = op.find('\t'); tab != string::npos) op[tab] = ' ';
    }
    return statement(op, {});
  }

  string other() {
    switch (random_.below(14)) {
      case 0:
        return statement("imul", {"ax", "bx", "5"});
      case 1:
        return statement("imul", {"cx", "word ptr [si]", std::to_string(random_.between(2, 12))});
      case 2:
        return statement("imul", {"eax", "ebx", hex(random_.below(256), 2)});
      case 3:
        return statement("movzx", {"ax", "byte ptr [si]"});
      case 4:
        return statement("movsx", {"eax", "bx"});
      case 5:
        return statement("movzx", {"ecx", name("bvar")});
      case 6:
        return statement("xchg", {reg(2), reg(2)});
      case 7:
        return statement("in", {"al", random_.chance(50) ? "dx" : "60h"});
      case 8:
        return statement("out", {random_.chance(50) ? "dx" : "20h", "al"});
      case 9:
        return statement("bt", {"ax", std::to_string(random_.below(16))});
      case 10:
        return statement("bswap", {"eax"});
      case 11:
        return statement("shld", {"eax", "ebx", "4"});
      case 12:
        return statement("test", {"al", "80h"});
      default:
        return statement("mov", {"eax", ptr_word(4) + string(random_.pick(wide_memory))});
    }
  }

  string instruction() {
    // The limits are cumulative, so the share of a kind is the difference from the line before:
    // arithmetic gets 46 - 30 = 16 in 100. Widening one kind means shifting the limits after it.
    const std::size_t r = random_.below(100);
    if (r < 30) return move();
    if (r < 46) return arithmetic();
    if (r < 51) return unary();
    if (r < 56) return shift();
    if (r < 63) return push_pop();
    if (r < 67) return address_load();
    if (r < 77) return jump();
    if (r < 79) return loop();
    if (r < 83) return call();
    if (r < 86) return interrupt();
    if (r < 91) return string_op();
    if (r < 95) return statement(random_.pick(plain_ops), {});
    return other();
  }

  // ---- labels ----

  string new_label() {
    // The number is what makes labels distinct within a module, as the same base word is picked
    // repeatedly: skip_3_4 and later skip_3_9.
    return name(random_.pick(label_bases)) + "_" + std::to_string(label_counter_++);
  }

  // An earlier label of the procedure, or the next one, which is then sure to be placed.
  string jump_target() {
    // With no earlier label in the procedure the chance is not drawn and the jump goes forward.
    if (!labels_.empty() && random_.chance(45)) return labels_[random_.below(labels_.size())];
    // Jumps share the pending label until take_label places it, so several of them can lead to the
    // same spot.
    if (forward_.empty()) forward_ = new_label();
    return forward_;
  }

  string take_label() {
    string label = forward_.empty() ? new_label() : std::move(forward_);
    // A moved-from string has no guaranteed content, and an empty forward_ is how jump_target
    // knows that no label is pending.
    forward_.clear();
    labels_.push_back(label);
    return label;
  }

  // ---- larger pieces ----

  void code_line(const string& text) {
    // The caller has already built the instruction, so its draws come before those for the comment
    // or blank line written above it.
    interlude();
    put(join({indent(), text, random_.chance(22) ? trailing_comment() : ""}));
  }

  void labelled_line() {
    interlude();
    // Taken before the instruction is built, so a jump on this very line can target its own label,
    // and a forward jump starts a new pending one.
    const string label = take_label() + ":";
    if (random_.chance(45)) {
      put(label + (random_.chance(15) ? trailing_comment() : ""));
      return;
    }
    put(join(
        {label, after_name(label), instruction(), random_.chance(22) ? trailing_comment() : ""}));
  }

  void equate(string_view base, string_view directive, const string& value) {
    const string label = name(base);
    put(join({label, after_name(label), directive, after_mnemonic(directive), value,
              random_.chance(15) ? trailing_comment() : ""}));
  }

  // One element of a DB (size 1), DW (2) or DD (4) list; only bytes take strings.
  string data_item(int depth, int size) {
    const std::size_t r = random_.below(100);
    if (r < 30) return std::to_string(random_.below(256));
    // Doublewords are written with 8 digits but only 16 random bits, so 0x1234 appears as
    // 00001234h.
    if (r < 50) return hex(random_.next() & (size == 1 ? 0xFF : 0xFFFF), size == 4 ? 8 : size * 2);
    if (r < 58) return binary(random_.below(256), 8);
    if (r < 72) return size == 1 ? quoted(random_.pick(texts)) : std::to_string(random_.below(9));
    if (r < 82) return "?";
    if (r < 88) return name("CR");
    // Depth bounds the recursion: a list started at depth 0 can hold a dup within a dup, and
    // nothing deeper. At depth 2 this range falls through to -1.
    if (depth < 2 && r < 97) {
      const string count =
          random_.chance(25) ? name("NREP") : std::to_string(random_.between(2, 8));
      return count + " dup (" + data_list(depth + 1, random_.between(1, 2), size) + ")";
    }
    return "-1";
  }

  string data_list(int depth, int count, int size) {
    // The first item is written without a comma before it, so a list has at least one item even
    // for a count below 1.
    string list = data_item(depth, size);
    for (int i = 1; i < count; ++i) {
      list += comma();
      list += data_item(depth, size);
    }
    return list;
  }

  void data_line(string_view label, string_view directive, const string& items) {
    interlude();
    // Data without a label is indented like a statement, so the directive never starts the line.
    const string text = label.empty() ? indent() : string(label) + after_name(label);
    put(join({text, directive, after_mnemonic(directive), items,
              random_.chance(15) ? trailing_comment() : ""}));
  }

  void open_segment(const string& segment_name, string_view rest) {
    // The change is made on a copy and passed along with the line, so it takes effect only if put
    // accepts it.
    Openings after = openings_;
    after.segment = segment_name;
    put(join({segment_name, after_name(segment_name), random_.chance(20) ? "SEGMENT" : "segment",
              rest}),
        after);
  }

  void close_segment() {
    Openings after = openings_;
    // If the text ended before the segment line was written, this name is empty; put then drops
    // the line, so nothing wrong reaches the output.
    const string segment_name = std::move(after.segment);
    after.segment.clear();
    put(join({segment_name, after_name(segment_name), random_.chance(20) ? "ENDS" : "ends"}),
        after);
  }

  // Nothing is drawn here, so only the seed number differs between sources. The plain LF is the
  // one data_segment uses for each message, while CR is defined again per module with a suffix.
  void prologue() {
    put("; generated TASM source for timing the translator, seed " + std::to_string(seed_));
    put("; modules of equates, data and procedures; not meant to be assembled and run");
    put("");
    put("\t.386");
    put("CR\tequ\t13");
    put("LF      equ     0Ah\t\t; line feed");
    put("");
  }

  void equates() {
    // A multiple of 0x40 from 0x40 to 0x400, which always fits the three digits that the next line
    // may choose.
    const int buffer_size = random_.between(1, 16) * 0x40;
    equate("BUFSZ", "equ", hex(buffer_size, random_.chance(50) ? 3 : 4));
    equate("NREP", "=", std::to_string(random_.between(2, 40)));
    equate("MASK", "equ", binary(random_.below(256), 8));
    // Built by appending: GCC 12 gives a false -Wrestrict for "literal" + std::to_string().
    string argument = "[bp+";
    // Gives 4, 6 or 8, so ARG is an even offset above bp.
    argument += std::to_string(2 * random_.between(2, 4));
    equate("ARG", "equ", argument + "]");
    equate("LOCV", "equ", "word ptr [bp-2]");
    equate("SHIFTED", "=", "(" + name("NREP") + "+1) shl 2");
    equate("CR", "equ", random_.chance(50) ? "13" : "0Dh");
  }

  void data_segment() {
    open_segment(name("data"), random_.chance(60) ? " word public 'DATA'" : "");
    data_line(name("msg"), "db",
              join({quoted(random_.pick(texts)), comma(), name("CR"), comma(), "LF", comma(),
                    quoted("$")}));
    data_line(name("prompt"), "db", join({quoted("Name? "), comma(), quoted("$")}));
    // Starting at depth 2 rules out dup, so the table has exactly 3 to 10 items; at size 2 it has
    // no strings either.
    data_line(name("table"), "dw", data_list(2, random_.between(3, 10), 2));
    data_line(name("buffer"), "db", name("BUFSZ") + " dup (?)");
    data_line(name("grid"), "db",
              name("NREP") + " dup (" + std::to_string(random_.between(2, 9)) + " dup (0))");
    data_line(name("wvar"), "dw", "?");
    data_line(name("bvar"), "db", random_.chance(50) ? "0" : "?");
    data_line(name("far_ptr"), "dd", "?");
    for (int i = random_.between(3, 9); i > 0; --i) {
      // Bytes, words and doublewords come up in the proportion 3 to 2 to 1.
      static constexpr int sizes[] = {1, 1, 1, 2, 2, 4};
      const int size = sizes[random_.below(std::size(sizes))];
      // The loop counter makes these names distinct within the module, counting down, as in d_3_5
      // and d_3_4. About one line in five has no label.
      const string label = random_.chance(80) ? name("d") + "_" + std::to_string(i) : "";
      data_line(label,
                size == 1   ? "db"
                : size == 2 ? "dw"
                            : "dd",
                data_list(0, random_.between(1, 8), size));
    }
    data_line(name("vectors"), "dd", join({hex(random_.next() & 0xFFFFFFFF, 8), comma(), "0"}));
    data_line(name("offsets"), "dw", "offset " + name("msg") + comma() + "offset " + name("table"));
    data_line(name("point"), "label", "word");
    data_line("", "dw", "2 dup (0FFh, ?), 10");
    data_line(name("len"), "equ", "$ - " + name("msg"));
    close_segment();
  }

  void procedure(const string& proc_name, bool far) {
    interlude();
    // Copied after the interlude, so remarks drawn there stand outside the procedure.
    Openings after = openings_;
    after.proc = proc_name;
    static constexpr string_view kinds[] = {"proc\tnear", "proc near", "PROC\tNEAR", "proc"};
    put(join({proc_name, after_name(proc_name), far ? "proc\tfar" : random_.pick(kinds)}), after);
    // Jumps choose from these two, so emptying them keeps jump targets inside the procedure.
    labels_.clear();
    forward_.clear();
    // Decides the entry and exit together, so that push bp at the top has its pop bp before the
    // ret.
    const bool frame = random_.chance(40);
    if (frame) {
      code_line(statement("push", {"bp"}));
      code_line(statement("mov", {"bp", "sp"}));
    }
    for (int n = random_.between(12, 50); n > 0; --n) {
      if (random_.chance(9)) {
        labelled_line();
      } else {
        code_line(instruction());
      }
    }
    if (frame) code_line(statement("pop", {"bp"}));
    if (!forward_.empty()) labelled_line();
    // A far procedure always returns with a byte count, 2, 4 or 6, and uses no chance draw; a near
    // one does so in 20 of 100 cases.
    code_line(far || random_.chance(20)
                  ? statement("ret", {std::to_string(2 * random_.between(1, 3))})
                  : statement("ret", {}));
    // Read again because the proc line may have been refused; openings_ is the record of what was
    // written.
    after = openings_;
    after.proc.clear();
    put(join({proc_name, after_name(proc_name), random_.chance(20) ? "ENDP" : "endp"}), after);
    // Added only after the end line, so calls go back to procedures that are already complete.
    procs_.push_back(proc_name);
  }

  void code_segment(int m) {
    open_segment(name("code"), random_.chance(50) ? " byte public 'CODE'" : "");
    code_line("assume\tcs:" + name("code") + ", ds:" + name("data") + comma() +
              "es:" + name("data"));
    const int count = random_.between(2, 5);
    // The names are chosen before any procedure is written, because the jump after start already
    // needs the first one. The index at the end keeps them distinct when a base word repeats.
    std::vector<string> names;
    for (int p = 0; p < count; ++p) {
      names.push_back(string(random_.pick(proc_bases)) + suffix_ + "_" + std::to_string(p));
    }
    // Only the first module has the entry point, so start appears once although it carries no
    // suffix.
    if (m == 0) {
      code_line("org\t100h");
      Openings after = openings_;
      after.start = true;
      // From this line on the closing line is the longer one that names start, and put must
      // reserve for that.
      put("start:", after);
      code_line(statement("jmp", {"short " + names[0]}));
    }
    for (int p = 0; p < count; ++p) procedure(names[p], random_.chance(8));
    close_segment();
  }

  // A big source stands for the files of one code base one after another: modules take their
  // names from a fixed set of files, so the same names come back, as in files that include the
  // same definitions.
  static constexpr int files_in_code_base = 64;

  void module(int m) {
    // Module 67 gets the suffix _3 again, since 67 % 64 = 3, while its heading comment shows the
    // real number. The suffix must be set before anything below builds a name.
    suffix_ = "_";
    suffix_ += std::to_string(m % files_in_code_base);
    // Restarts with the suffix, so label numbers begin at 0 in each module.
    label_counter_ = 0;
    put("");
    put(random_.pick(comment_rules));
    put("; module " + std::to_string(m) + ": " + string(random_.pick(headings)));
    put(random_.pick(comment_rules));
    equates();
    put("");
    data_segment();
    put("");
    code_segment(m);
  }

  Random random_;
  std::uint64_t limit_;
  string eol_;
  bool double_quotes_;
  bool segment_writes_;
  std::uint64_t seed_;
  // Bytes accepted by put, line ends included, whether flushed or still in the buffer. finish does
  // not add its own lines.
  std::uint64_t written_ = 0;
  bool full_ = false;
  string buffer_;
  // What is open after the last accepted line, not after the last generated one.
  Openings openings_;
  string suffix_;
  int label_counter_ = 0;
  // Labels already placed in the current procedure, the targets for backward jumps.
  std::vector<string> labels_;
  // A label that has been jumped to but not placed yet; empty when there is none.
  string forward_;
  std::vector<string> procs_;
};

// Accepts a decimal number only if it uses up the whole argument: an empty one, 10k or a value
// above 64 bits is refused. value is overwritten even on failure, so callers must not go on with
// it.
bool parse_number(const char* text, std::uint64_t& value) {
  char* end = nullptr;
  // strtoull sets errno on overflow but does not clear it on success, so an older value would look
  // like an error.
  errno = 0;
  value = std::strtoull(text, &end, 10);
  // strtoull accepts a minus sign and wraps the result, so -1 would become the largest 64-bit
  // number without the last test.
  return end != text && *end == '\0' && errno == 0 && text[0] != '-';
}

// Returns the exit status for wrong arguments, so main can print the text and leave in one
// statement.
int usage() {
  std::fputs(
      "usage: gen_source [--bytes N] [--seed S] [--crlf] [--no-double-quotes] "
      "[--no-segment-writes]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const string_view arg = argv[i];
    if (arg == "--crlf") {
      options.crlf = true;
    } else if (arg == "--no-double-quotes") {
      options.double_quotes = false;
    } else if (arg == "--no-segment-writes") {
      options.segment_writes = false;
    } else if ((arg == "--bytes" || arg == "--seed") && i + 1 < argc) {
      // The conditional yields the option itself, not a copy, so parse_number stores straight into
      // it. An option given twice keeps its last value, and one without a value after it falls
      // through to the usage text.
      if (!parse_number(argv[++i], arg == "--bytes" ? options.bytes : options.seed)) return usage();
    } else {
      return usage();
    }
  }
  Generator generator(options);
  generator.run();
  // fflush reports a failure to write what stdio still holds, and ferror one from an earlier
  // fwrite. Either gives status 1, so a truncated source is not taken for a complete one.
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? 0 : 1;
}
