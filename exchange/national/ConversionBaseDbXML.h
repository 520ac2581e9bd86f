#pragma once
// ConversionBaseDbXML: how the XML imports read the texts of their files into values, and how a
// record finds the record of another table it names by code.
//
// - `ConvertirDate`: "dd/mm/yyyy", optionally followed by a time "hh:nn[:ss]"; an empty or
//   impossible text gives 0.
// - `ConvertirEntier`: a valid integer of at least 0, else -1.
// - `ConvertirReel`: "." as decimal separator; invalid gives 0.
// - `ConvertirBooleen`: a number is True when not 0; else "true" / "false" without regard to
//   case; anything else False.
// - `TrouverArticle`: the first record of the class's table whose key reads the text (none for
//   an empty key); missing, it is made when `creer`, else the status "L'article de type %s et de
//   cl\xE9 primaire %s n'existe pas !" (132 when `erreur`, 136 otherwise) and none.
// - `BornerEnChaine`: the value held between the bounds (-1 as a bound: none), as a decimal text.
#include <cstdint>
#include <string>

#include "exchange/national/BaseDbXML.h"

namespace korvale {

class TConversionBaseDbXML {
 public:
  static TDateTime ConvertirDate(const std::string& texte);
  static int32_t ConvertirEntier(const std::string& texte);
  static double ConvertirReel(const std::string& texte);
  static bool ConvertirBooleen(const std::string& texte);
  static TArticleDbXML* TrouverArticle(const std::string& cle, const TClasseArticleDbXML& classe, bool erreur,
                                       TBaseDbXML& base, TErreurStatut*& statut, bool creer = false);
  static std::string BornerEnChaine(uint32_t valeur, int64_t minimum, int64_t maximum);
};

}  // namespace korvale
