#pragma once

#include <string_view>

namespace tralumex::messages {

// Code page 437 text: 0x82 is the e with acute accent.
inline constexpr std::string_view banner = "TRALUMEX - traducteur TASM vers Orvo\n";
inline constexpr std::string_view usage = "Usage :  TRALUMEX  <source.asm> [target.s]\n";
inline constexpr std::string_view read_error = "erreur en lecture du fichier source : ";
inline constexpr std::string_view write_error =
    "erreur en \x82"
    "criture du fichier cible : ";
inline constexpr std::string_view closing = "\nThanxx...\n";
inline constexpr std::string_view version = TRALUMEX_VERSION;

// Diagnostics of text that the translation lost, on standard error.
inline constexpr std::string_view attention = ": attention : ";
inline constexpr std::string_view ignored_word = "mot ignore";
inline constexpr std::string_view untranslated_text = "texte non traduit";
inline constexpr std::string_view joined_word = "mots joints";
inline constexpr std::string_view include_missing = "fichier inclus introuvable";
inline constexpr std::string_view include_unreadable = "fichier inclus illisible";
inline constexpr std::string_view one_line_lost = " ligne avec du texte non traduit\n";
inline constexpr std::string_view lines_lost = " lignes avec du texte non traduit\n";

}  // namespace tralumex::messages
