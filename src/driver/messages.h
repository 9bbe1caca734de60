#pragma once

#include <string_view>

namespace tralumex::messages {

// Code page 437 text: 0x82 is the e with acute accent.
inline constexpr std::string_view banner = "TRALUMEX - traducteur TASM vers Orvo\n";
inline constexpr std::string_view usage =
    "Usage :  TRALUMEX  <source.asm> [target.s]\n"
    "         TRALUMEX  -o <dossier> <source.asm>...\n";
// Before the usage, the option that made the command line wrong.
inline constexpr std::string_view unknown_option = "option inconnue: ";
inline constexpr std::string_view misused_option =
    "option mal employ\x82"
    "e: ";
inline constexpr std::string_view read_error = "erreur en lecture du fichier source : ";
inline constexpr std::string_view write_error =
    "erreur en \x82"
    "criture du fichier cible : ";
inline constexpr std::string_view closing = "\nThanxx...\n";
// A second file name that is an existing source: nothing is written.
inline constexpr std::string_view target_looks_like_source =
    "cible refus\x82"
    "e, c'est une source : ";
inline constexpr std::string_view give_another_target =
    " (donnez une autre cible, ou -o DOSSIER pour traduire plusieurs sources)";
// Sources of a batch whose targets would be one file: nothing is written.
inline constexpr std::string_view same_target = "sources de m\x88me cible : ";
// On standard error, when standard output, which holds the messages, cannot be written.
inline constexpr std::string_view output_error =
    "erreur en \x82"
    "criture de la sortie standard\n";
inline constexpr std::string_view version = TRALUMEX_VERSION;

// Diagnostics of text that the translation lost, on standard error.
inline constexpr std::string_view attention = ": attention : ";
// In the gcc form, the word that the tools reading compilers' output look for.
inline constexpr std::string_view gcc_warning = ": warning: ";
inline constexpr std::string_view ignored_word = "mot ignore";
inline constexpr std::string_view untranslated_text = "texte non traduit";
inline constexpr std::string_view joined_word = "mots joints";
inline constexpr std::string_view unknown_statement = "instruction inconnue";
inline constexpr std::string_view untranslated_macro = "macro non traduite";
inline constexpr std::string_view far_distance = "distance lointaine non traduite";
inline constexpr std::string_view unknown_name = "nom inconnu";
inline constexpr std::string_view text_equate_cycle = "equate texte circulaire";
inline constexpr std::string_view text_equate_depth = "equate texte trop profond";
inline constexpr std::string_view structure_line = "ligne de structure non traduite";
inline constexpr std::string_view field_defined = "champ deja defini";
inline constexpr std::string_view union_body = "union non traduite";
inline constexpr std::string_view initialized_instance = "structure initialisee non traduite";
inline constexpr std::string_view include_missing = "fichier inclus introuvable";
inline constexpr std::string_view include_unreadable = "fichier inclus illisible";
inline constexpr std::string_view include_too_deep =
    "profondeur d'inclusion d\x82"
    "pass\x82"
    "e";
inline constexpr std::string_view include_unread = "fichier inclus non lu";
// After an include problem of an included file: the source and line that led to it.
inline constexpr std::string_view included_from = "inclus depuis ";
// The summary of a run, after the count of the last source: "R\x82sum\x82 : 2 sources, 130 lignes,
// dont 17 avec du texte non traduit", then a line for each cause. French counts below 2 are
// singular.
inline constexpr std::string_view summary_head =
    "R\x82sum\x82"
    " : ";
inline constexpr std::string_view one_source = " source";
inline constexpr std::string_view many_sources = " sources";
inline constexpr std::string_view one_line = " ligne";
inline constexpr std::string_view many_lines = " lignes";
inline constexpr std::string_view of_which = ", dont ";
inline constexpr std::string_view with_lost_text = " avec du texte non traduit\n";
inline constexpr std::string_view other_cause = " autre cause\n";
inline constexpr std::string_view other_causes = " autres causes\n";
// The comments of a vocabulary file that --suggest-keywords writes.
inline constexpr std::string_view suggestion_head =
    "; Vocabulaire propos\x82"
    " par tralumex --suggest-keywords : une ligne pour chaque macro\n"
    "; que les sources d\x82"
    "finissent, dont les appels restent alors \x82"
    "crits tels quels.\n";
inline constexpr std::string_view suggestion_skipped =
    "; Macros sans ligne, leur nom \x82"
    "tant d\x82"
    "j\x85"
    " un mot-cl\x82"
    " ou ne pouvant pas en \x88"
    "tre un :\n";
inline constexpr std::string_view suggestion_unknown =
    "; Instructions inconnues, par nombre de lignes :\n";
// A value of --diagnostics or --no-warn that names no form or kind, before the value.
inline constexpr std::string_view unknown_format =
    "format de diagnostics inconnu (text, gcc, json): ";
inline constexpr std::string_view unknown_kind = "sorte de diagnostic inconnue (";
// Why a file that must be read whole is not: an included file or a vocabulary file.
inline constexpr std::string_view not_regular_file = "pas un fichier ordinaire";

// A vocabulary file that cannot be used, on standard error after "FILE:LINE: ".
inline constexpr std::string_view row_missing_field = "champ manquant: il faut MOT CIBLE TYPE";
inline constexpr std::string_view row_extra_field = "champ en trop: ";
inline constexpr std::string_view row_bad_keyword = "mot interdit: ";
// Followed by the kind names between parentheses, ": " and the kind as written.
inline constexpr std::string_view row_unknown_kind = "type inconnu (";
inline constexpr std::string_view vocabulary_unreadable = ": fichier de vocabulaire illisible (";
inline constexpr std::string_view vocabulary_too_large = "plus de 64 Mo";
inline constexpr std::string_view one_line_lost = " ligne avec du texte non traduit\n";
inline constexpr std::string_view lines_lost = " lignes avec du texte non traduit\n";

}  // namespace tralumex::messages
