/*
 * Maps x86 assembler keywords, directives and instructions alike, to the words that replace them,
 * as a table fixed at compile time. Each row pairs a source word with its output text and with the
 * Translator member function that handles the statement, so supporting a further word with
 * existing behaviour takes one more row and no new code. Data directives carry a second text for
 * storage that is reserved without a value. A separate predicate looks at the source word of a row
 * and tells whether its statement gives a meaning to the name in front of the keyword. The table
 * is an inline constant, so all files that include it share one array.
 */
#pragma once

#include <array>
#include <string_view>

#include "char_class.h"
#include "data/data_list.h"
#include "dispatch/translator.h"

namespace tralumex {

/// One word of the vocabulary: how it may stand in the source, what it becomes, who writes it.
struct KeywordEntry {
  // The key of the row, a whole word: "movs" and "movsb" are different keys with rows 82 and 83 of
  // their own. The operand size is part of the key only where the instruction spells it, as the
  // final b, w or d of the string instructions. Synonyms need a row each, since a row has one key:
  // "je" and "jz" stand in rows 184 and 185 and both give "beq". The view owns no characters; the
  // string literals of the table live as long as the program, and a row built from other text must
  // keep that text alive as long as the row is used.
  std::string_view source;  ///< compared without regard to ASCII case
  // Spaces and punctuation in it are part of the output: "dc.b  " ends in two spaces, and
  // ";INCLUDE " begins with the semicolon that makes the line a comment. Where the source word
  // implies a size, the suffix is already here, as "lodsd" gives "lods.l". Translated text must
  // not be looked up again, because some targets are also keys with another meaning: "call"
  // becomes "bsr", while "bsr" as a source word is the bit scan of row 122 and becomes "bs-". The
  // text is empty for PROC, END, ASSUME and LABEL, among others, where the handler alone decides
  // what is written.
  std::string_view target;  ///< written exactly as stored; may be empty
  // A pointer to member function, called on a Translator object as (translator.*row.handler)(). It
  // takes no argument and returns nothing, so the row and the operands do not reach the handler
  // through the call; it has to find them in state kept elsewhere. Many rows share one handler, so
  // a change to translate_branch touches "jmp", "call", the loops and the conditional jumps
  // together. The table takes these addresses at namespace scope, so a handler must be an
  // accessible, non-static, non-const member with this exact signature. A row that left the field
  // out would hold a null pointer, and calling through that is undefined behaviour.
  void (Translator::*handler)();
  // Set in rows 75 to 77 alone, DB, DW and DD, each with the text for its own element size: a '?'
  // after DW calls for reserve_words, where a value calls for "dc.w  ". The default initializer
  // lets the other rows stop after three values and leaves an empty view in them. Rows are filled
  // by position, so this field has to stay behind the three that each row gives, and a new
  // optional field belongs after it, with a default of its own.
  std::string_view reserve = {};  ///< for data keywords: the directive that '?' makes
};

// Rows in stored order; lookups take the first matching row. Directives are stored in upper case,
// instructions in lower case. Rows 0 to 4 hold a '.', which no word can, so they never match.
// The keywords setns, sets and xlat each stand in two rows; the earlier row carries the wanted
// translation. Rows 235 on are additions: common instructions that need a row of their own. The
// loop instructions take branch targets, never immediates.
inline constexpr auto keyword_table = std::to_array<KeywordEntry>({
    {".486", "", &Translator::emit_plain},                         // 0
    {".8086", "", &Translator::emit_plain},                        // 1
    {".186", "", &Translator::emit_plain},                         // 2
    {".286", "", &Translator::emit_plain},                         // 3
    {".386", "", &Translator::emit_plain},                         // 4
    {"ENDP", "", &Translator::drop_statement},                     // 5
    {"SEGMENT", "segment", &Translator::translate_segment},        // 6
    {"ENDS", "", &Translator::drop_statement},                     // 7
    {"PROC", "", &Translator::translate_proc},                     // 8
    {"INCLUDE", ";INCLUDE ", &Translator::emit_include},           // 9
    {"END", "", &Translator::translate_end},                       // 10
    {"REPT", "rept", &Translator::translate_repeat_count},         // 11
    {"ASSUME", "", &Translator::translate_assume},                 // 12
    {"ORG", "org", &Translator::translate_org},                    // 13
    {"LABEL", "", &Translator::translate_label},                   // 14
    {"=", "set", &Translator::translate_equate},                   // 15
    {"aaa", "aaa", &Translator::emit_plain},                       // 16
    {"aad", "aad", &Translator::emit_plain},                       // 17
    {"aam", "aam", &Translator::emit_plain},                       // 18
    {"aas", "aas", &Translator::emit_plain},                       // 19
    {"adc", "addx", &Translator::translate_instruction},           // 20
    {"and", "and", &Translator::translate_instruction},            // 21
    {"arpl", "arpl", &Translator::translate_instruction},          // 22
    {"bound", "bound", &Translator::translate_instruction},        // 23
    {"bswap", "bswap", &Translator::translate_instruction},        // 24
    {"bt", "btst", &Translator::translate_instruction},            // 25
    {"btc", "btstc", &Translator::translate_instruction},          // 26
    {"btr", "btstr", &Translator::translate_instruction},          // 27
    {"bts", "btsts", &Translator::translate_instruction},          // 28
    {"rep", "rep", &Translator::translate_repeat_prefix},          // 29
    {"repe", "rep", &Translator::translate_repeat_prefix},         // 30
    {"repz", "rep", &Translator::translate_repeat_prefix},         // 31
    {"repne", "repne", &Translator::translate_repeat_prefix},      // 32
    {"repnz", "repnz", &Translator::translate_repeat_prefix},      // 33
    {"mov", "move", &Translator::translate_instruction},           // 34
    {"cmp", "cmp", &Translator::translate_instruction},            // 35
    {"cmps", "cmps", &Translator::translate_instruction},          // 36
    {"cmpsb", "cmps.b", &Translator::emit_plain},                  // 37
    {"cmpsw", "cmps.w", &Translator::emit_plain},                  // 38
    {"cmpsd", "cmps.l", &Translator::emit_plain},                  // 39
    {"cmpxchg", "cmpxchg", &Translator::translate_instruction},    // 40
    {"daa", "daa", &Translator::emit_plain},                       // 41
    {"das", "das", &Translator::emit_plain},                       // 42
    {"in", "in", &Translator::translate_instruction},              // 43
    {"ins", "ins", &Translator::translate_instruction},            // 44
    {"insb", "ins.b", &Translator::emit_plain},                    // 45
    {"insw", "ins.w", &Translator::emit_plain},                    // 46
    {"insd", "ins.l", &Translator::emit_plain},                    // 47
    {"sub", "sub", &Translator::translate_instruction},            // 48
    {"push", "push", &Translator::translate_instruction},          // 49
    {"pop", "pop", &Translator::translate_instruction},            // 50
    {"xchg", "xchg", &Translator::translate_instruction},          // 51
    {"negs", "neg", &Translator::translate_instruction},           // 52
    {"lea", "lea", &Translator::translate_address_load},           // 53
    {"lfs", "lfs", &Translator::translate_address_load},           // 54
    {"lgs", "lgs", &Translator::translate_address_load},           // 55
    {"lss", "lss", &Translator::translate_address_load},           // 56
    {"lds", "lds", &Translator::translate_address_load},           // 57
    {"les", "les", &Translator::translate_address_load},           // 58
    {"lldt", "lldt", &Translator::translate_instruction},          // 59
    {"lmsw", "lmsw", &Translator::translate_instruction},          // 60
    {"lahf", "lahf", &Translator::emit_plain},                     // 61
    {"lar", "lar", &Translator::translate_instruction},            // 62
    {"lgdt", "lgdt", &Translator::translate_instruction},          // 63
    {"lidt", "lidt", &Translator::translate_instruction},          // 64
    {"lock", "lock", &Translator::translate_repeat_prefix},        // 65
    {"lods", "lods", &Translator::translate_instruction},          // 66
    {"lodsb", "lods.b", &Translator::emit_plain},                  // 67
    {"lodsw", "lods.w", &Translator::emit_plain},                  // 68
    {"lodsd", "lods.l", &Translator::emit_plain},                  // 69
    {"lsl", "lsl", &Translator::translate_instruction},            // 70
    {"ltr", "ltr", &Translator::translate_instruction},            // 71
    {"add", "add", &Translator::translate_instruction},            // 72
    {"inc", "inc", &Translator::translate_instruction},            // 73
    {"dec", "dec", &Translator::translate_instruction},            // 74
    {"DB", "dc.b  ", &Translator::translate_data, reserve_bytes},  // 75
    {"DW", "dc.w  ", &Translator::translate_data, reserve_words},  // 76
    {"DD", "dc.l  ", &Translator::translate_data, reserve_longs},  // 77
    {"scas", "scas", &Translator::translate_instruction},          // 78
    {"scasb", "scas.b", &Translator::emit_plain},                  // 79
    {"scasw", "scas.w", &Translator::emit_plain},                  // 80
    {"scasd", "scas.l", &Translator::emit_plain},                  // 81
    {"movs", "movs", &Translator::translate_instruction},          // 82
    {"movsb", "movs.b", &Translator::emit_plain},                  // 83
    {"movsw", "movs.w", &Translator::emit_plain},                  // 84
    {"movsd", "movs.l", &Translator::emit_plain},                  // 85
    {"movsx", "movesx", &Translator::translate_instruction},       // 86
    {"movzx", "movezx", &Translator::translate_instruction},       // 87
    {"nop", "nop", &Translator::emit_plain},                       // 88
    {"not", "not", &Translator::translate_instruction},            // 89
    {"or", "or", &Translator::translate_instruction},              // 90
    {"out", "out", &Translator::translate_instruction},            // 91
    {"outs", "outs", &Translator::translate_instruction},          // 92
    {"outsb", "outs.b", &Translator::emit_plain},                  // 93
    {"outsw", "outs.w", &Translator::emit_plain},                  // 94
    {"outsd", "outs.l", &Translator::emit_plain},                  // 95
    {"popa", "popa", &Translator::emit_plain},                     // 96
    {"popad", "popa.l", &Translator::emit_plain},                  // 97
    {"popf", "popf", &Translator::emit_plain},                     // 98
    {"popfd", "popf.l", &Translator::emit_plain},                  // 99
    {"pusha", "pusha", &Translator::emit_plain},                   // 100
    {"pushad", "pusha.l", &Translator::emit_plain},                // 101
    {"pushf", "pushf", &Translator::emit_plain},                   // 102
    {"pushfd", "pushf.l", &Translator::emit_plain},                // 103
    {"sahf", "sahf", &Translator::emit_plain},                     // 104
    {"into", "trapv", &Translator::translate_instruction},         // 105
    {"int", "trap", &Translator::translate_instruction},           // 106
    {"iretd", "rtid", &Translator::emit_plain},                    // 107
    {"iret", "rei", &Translator::emit_plain},                      // 108
    {"jmp", "bra", &Translator::translate_branch},                 // 109
    {"jmpf", "braf", &Translator::translate_branch},               // 110
    {"leave", "unlink", &Translator::emit_plain},                  // 111
    {"hlt", "stop", &Translator::emit_plain},                      // 112
    {"xor", "eor", &Translator::translate_instruction},            // 113
    {"cmc", "ngc", &Translator::emit_plain},                       // 114
    {"clc", "clc", &Translator::emit_plain},                       // 115
    {"cld", "d+", &Translator::emit_plain},                        // 116
    {"std", "d-", &Translator::emit_plain},                        // 117
    {"cli", "inton", &Translator::emit_plain},                     // 118
    {"clts", "clts", &Translator::emit_plain},                     // 119
    {"sti", "intoff", &Translator::emit_plain},                    // 120
    {"bsf", "bs+", &Translator::translate_instruction},            // 121
    {"bsr", "bs-", &Translator::translate_instruction},            // 122
    {"equ", "set", &Translator::translate_equate},                 // 123
    {"ret", "rts", &Translator::translate_return},                 // 124
    {"call", "bsr", &Translator::translate_branch},                // 125
    {"cdq", "exta.q", &Translator::emit_plain},                    // 126
    {"cbw", "exta.w", &Translator::emit_plain},                    // 127
    {"cwd", "exta.l", &Translator::emit_plain},                    // 128
    {"cwde", "cwd.l", &Translator::emit_plain},                    // 129
    {"idiv", "divs", &Translator::translate_instruction},          // 130
    {"div", "divu", &Translator::translate_instruction},           // 131
    {"imul", "muls", &Translator::translate_instruction},          // 132
    {"mul", "mulu", &Translator::translate_instruction},           // 133
    {"enter", "link", &Translator::translate_instruction},         // 134
    {"loop", "dbra", &Translator::translate_branch},               // 135
    {"loope", "dbeq", &Translator::translate_branch},              // 136
    {"loopz", "dbeq", &Translator::translate_branch},              // 137
    {"loopne", "dbne", &Translator::translate_branch},             // 138
    {"loopnz", "dbne", &Translator::translate_branch},             // 139
    {"rcl", "roxl", &Translator::translate_instruction},           // 140
    {"rcr", "roxr", &Translator::translate_instruction},           // 141
    {"ror", "ror", &Translator::translate_instruction},            // 142
    {"rol", "rol", &Translator::translate_instruction},            // 143
    {"shld", "shld", &Translator::translate_instruction},          // 144
    {"shrd", "shrd", &Translator::translate_instruction},          // 145
    {"invd", "invd", &Translator::emit_plain},                     // 146
    {"invlpg", "invlpg", &Translator::emit_plain},                 // 147
    {"wbinvd", "flush", &Translator::emit_plain},                  // 148
    {"sbb", "subx", &Translator::translate_instruction},           // 149
    {"xlat", "xlat", &Translator::translate_instruction},          // 150
    {"sar", "asr", &Translator::translate_instruction},            // 151
    {"shr", "shr", &Translator::translate_instruction},            // 152
    {"sal", "asl", &Translator::translate_instruction},            // 153
    {"shl", "asl", &Translator::translate_instruction},            // 154
    {"sgdt", "sgdt", &Translator::translate_instruction},          // 155
    {"sidt", "sidt", &Translator::translate_instruction},          // 156
    {"sldt", "sldt", &Translator::translate_instruction},          // 157
    {"smsw", "smsw", &Translator::translate_instruction},          // 158
    {"stc", "stc", &Translator::emit_plain},                       // 159
    {"stos", "stos", &Translator::translate_instruction},          // 160
    {"stosb", "stos.b", &Translator::emit_plain},                  // 161
    {"stosw", "stos.w", &Translator::emit_plain},                  // 162
    {"stosd", "stos.l", &Translator::emit_plain},                  // 163
    {"str", "str", &Translator::translate_instruction},            // 164
    {"test", "test", &Translator::translate_instruction},          // 165
    {"verr", "verr", &Translator::translate_instruction},          // 166
    {"verw", "verw", &Translator::translate_instruction},          // 167
    {"wait", "wait", &Translator::emit_plain},                     // 168
    {"xadd", "xadd", &Translator::translate_instruction},          // 169
    {"xlat", "xlat", &Translator::translate_instruction},          // 170
    {"xlatb", "xlat", &Translator::emit_plain},                    // 171
    {"jnbe", "bhi", &Translator::translate_branch},                // 172
    {"ja", "bhi", &Translator::translate_branch},                  // 173
    {"jae", "bcc", &Translator::translate_branch},                 // 174
    {"jnb", "bcc", &Translator::translate_branch},                 // 175
    {"jnc", "bcc", &Translator::translate_branch},                 // 176
    {"jbe", "bls", &Translator::translate_branch},                 // 177
    {"jna", "bls", &Translator::translate_branch},                 // 178
    {"jge", "bge", &Translator::translate_branch},                 // 179
    {"jnl", "bge", &Translator::translate_branch},                 // 180
    {"jle", "ble", &Translator::translate_branch},                 // 181
    {"jle", "ble", &Translator::translate_branch},                 // 182
    {"jng", "ble", &Translator::translate_branch},                 // 183
    {"je", "beq", &Translator::translate_branch},                  // 184
    {"jz", "beq", &Translator::translate_branch},                  // 185
    {"jecxz", "becxz", &Translator::translate_branch},             // 186
    {"jcez", "becxz", &Translator::translate_branch},              // 187
    {"jnz", "bne", &Translator::translate_branch},                 // 188
    {"jne", "bne", &Translator::translate_branch},                 // 189
    {"jpo", "bpo", &Translator::translate_branch},                 // 190
    {"jnp", "bpo", &Translator::translate_branch},                 // 191
    {"jpe", "bpe", &Translator::translate_branch},                 // 192
    {"jp", "bpe", &Translator::translate_branch},                  // 193
    {"jnae", "bcs", &Translator::translate_branch},                // 194
    {"jb", "bcs", &Translator::translate_branch},                  // 195
    {"jc", "bc", &Translator::translate_branch},                   // 196
    {"jno", "bvc", &Translator::translate_branch},                 // 197
    {"jnge", "blt", &Translator::translate_branch},                // 198
    {"jcxz", "bcxz", &Translator::translate_branch},               // 199
    {"jnle", "bgt", &Translator::translate_branch},                // 200
    {"jns", "bpl", &Translator::translate_branch},                 // 201
    {"jo", "bvs", &Translator::translate_branch},                  // 202
    {"js", "bmi", &Translator::translate_branch},                  // 203
    {"setnbe", "shi", &Translator::translate_instruction},         // 204
    {"seta", "shi", &Translator::translate_instruction},           // 205
    {"setae", "scc", &Translator::translate_instruction},          // 206
    {"setns", "spl", &Translator::translate_instruction},          // 207
    {"setnc", "scc", &Translator::translate_instruction},          // 208
    {"setse", "sls", &Translator::translate_instruction},          // 209
    {"setna", "sls", &Translator::translate_instruction},          // 210
    {"setge", "sge", &Translator::translate_instruction},          // 211
    {"setnl", "sge", &Translator::translate_instruction},          // 212
    {"setle", "sle", &Translator::translate_instruction},          // 213
    {"setle", "sle", &Translator::translate_instruction},          // 214
    {"setng", "sle", &Translator::translate_instruction},          // 215
    {"sete", "seq", &Translator::translate_instruction},           // 216
    {"setz", "seq", &Translator::translate_instruction},           // 217
    {"setnz", "sne", &Translator::translate_instruction},          // 218
    {"setne", "sne", &Translator::translate_instruction},          // 219
    {"setpo", "spo", &Translator::translate_instruction},          // 220
    {"setnp", "spo", &Translator::translate_instruction},          // 221
    {"setpe", "spe", &Translator::translate_instruction},          // 222
    {"setp", "spe", &Translator::translate_instruction},           // 223
    {"setnae", "scs", &Translator::translate_instruction},         // 224
    {"sets", "smi", &Translator::translate_instruction},           // 225
    {"setb", "scs", &Translator::translate_instruction},           // 226
    {"setc", "scs", &Translator::translate_instruction},           // 227
    {"setno", "svc", &Translator::translate_instruction},          // 228
    {"setnge", "slt", &Translator::translate_instruction},         // 229
    {"setczx", "sczx", &Translator::translate_instruction},        // 230
    {"setnle", "sgt", &Translator::translate_instruction},         // 231
    {"setns", "spl", &Translator::translate_instruction},          // 232
    {"seto", "svs", &Translator::translate_instruction},           // 233
    {"sets", "smi", &Translator::translate_instruction},           // 234
    {"neg", "neg", &Translator::translate_instruction},            // 235
    {"jg", "bgt", &Translator::translate_branch},                  // 236
    {"jl", "blt", &Translator::translate_branch},                  // 237
    {"setg", "sgt", &Translator::translate_instruction},           // 238
    {"setl", "slt", &Translator::translate_instruction},           // 239
    {"setnb", "scc", &Translator::translate_instruction},          // 240
    {"setbe", "sls", &Translator::translate_instruction},          // 241
    {"retn", "rts", &Translator::translate_return},                // 242
});

/// True for the built-in rows whose statement defines the name written before the keyword, besides
/// the data rows: equates, procedures, segments and LABEL.
constexpr bool defines_a_name(const KeywordEntry& row) {
  // The row is judged by its source word alone; neither target nor handler is looked at. A new
  // defining keyword therefore needs its word added to this list as well, even if it shares a
  // handler such as translate_equate with a word already here. The closing words ENDP and ENDS are
  // listed beside PROC and SEGMENT because they too are written after a name, as in "main ENDP".
  // The list is a handful of literals searched in sequence, which keeps the function usable in
  // constant expressions.
  for (const std::string_view word : {"EQU", "=", "PROC", "ENDP", "SEGMENT", "ENDS", "LABEL"}) {
    // The comparison has to ignore case, because the table mixes both: row 123 stores "equ" in
    // lower case and the list has "EQU", so an exact comparison would miss it, while PROC and the
    // other directives would still match. For row 123 the first word of the list matches and the
    // loop ends at once; for row 14, LABEL, it takes all seven comparisons.
    if (equal_folded(row.source, word)) return true;
  }
  // Reached by instructions and by directives that take no name in front, such as ORG, INCLUDE and
  // END; END is a word of its own here and does not count as ENDP or ENDS. DB, DW and DD also end
  // here, although a name may stand before them, so a caller that wants every defining row has to
  // test for the data rows separately, for instance by a reserve text that is not empty.
  return false;
}

}  // namespace tralumex
