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

}  // namespace tralumex::messages
