/*
 * Reads the texts of XML import files into dates, numbers and booleans, and finds or makes the
 * record that a key text names. The value readers keep no state and report no error: unreadable
 * text comes back as an ordinary value, so callers must know which one stands for failure. Only
 * the record search hands back a status, through its reference parameter.
 */
#include "exchange/national/ConversionBaseDbXML.h"

#include <cctype>

#include "foundation/text/FormatTexte.h"
#include "foundation/values/TexteNombre.h"

namespace korvale {

namespace {

// The numbers of a text cut at `separateur`, each made of digits only.
bool LireNombresDbXML(const std::string& texte, char separateur, std::vector<int32_t>& nombres) {
  // On failure the list may hold the numbers read so far, so callers must test the result first.
  nombres.clear();
  size_t debut = 0;
  for (;;) {
    const size_t fin = texte.find(separateur, debut);
    const std::string partie = texte.substr(debut, fin == std::string::npos ? std::string::npos : fin - debut);
    // Nine digits at most keep `std::stoi` within 32 bits. An empty part refuses "12//2023" as
    // well as a trailing separator.
    if (partie.empty() || partie.size() > 9) return false;
    for (char c : partie)
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    nombres.push_back(std::stoi(partie));
    if (fin == std::string::npos) return true;
    debut = fin + 1;
  }
}

}  // namespace

TDateTime TConversionBaseDbXML::ConvertirDate(const std::string& texte) {
  // "12/09/2023 08:30" splits at index 10 into {12, 9, 2023} and {8, 30}; without a blank the
  // whole text is the date.
  const size_t blanc = texte.find(' ');
  std::vector<int32_t> jma, hms;
  if (!LireNombresDbXML(texte.substr(0, blanc), '/', jma) || jma.size() != 3) return 0;
  TDateTime date = 0, heure = 0;
  if (!EssayerEncoderDate(jma[2], jma[1], jma[0], date)) return 0;
  if (blanc != std::string::npos) {
    size_t debut = texte.find_first_not_of(' ', blanc);
    // Blanks alone after the date are accepted and leave the time at 0, while an unreadable time
    // rejects the date too.
    if (debut != std::string::npos) {
      if (!LireNombresDbXML(texte.substr(debut), ':', hms) || hms.size() < 2 || hms.size() > 3) return 0;
      if (!EssayerEncoderHeure(hms[0], hms[1], hms.size() > 2 ? hms[2] : 0, 0, heure)) return 0;
    }
  }
  return date + heure;
}

int32_t TConversionBaseDbXML::ConvertirEntier(const std::string& texte) {
  int32_t valeur = 0;
  return LireEntier32(texte, valeur) && valeur >= 0 ? valeur : -1;
}

double TConversionBaseDbXML::ConvertirReel(const std::string& texte) {
  double valeur = 0;
  return LireReel(texte, valeur, '.') ? valeur : 0;
}

bool TConversionBaseDbXML::ConvertirBooleen(const std::string& texte) {
  int64_t nombre = 0;
  // Numbers go first, so "2" and "-1" are true; only other texts are compared with "true".
  if (LireEntier64(texte, nombre)) return nombre != 0;
  std::string minuscule = texte;
  for (char& c : minuscule) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return minuscule == "true";
}

TArticleDbXML* TConversionBaseDbXML::TrouverArticle(const std::string& cle, const TClasseArticleDbXML& classe,
                                                    bool erreur, TBaseDbXML& base, TErreurStatut*& statut,
                                                    bool creer) {
  statut = nullptr;
  if (cle.empty()) return nullptr;
  TTableDbXML* table = base.DonnerTable(&classe);
  if (!table) return nullptr;
  const std::vector<TArticleDbXML*> trouves = table->Chercher(classe.IndexCle(), cle);
  if (!trouves.empty()) return trouves.front();
  if (creer) {
    TArticleDbXML* article = classe.CreerArticle();
    article->Base = &base;
    // A refused key conversion is dropped and the insertion still tried; only a refusal from the
    // table reaches the caller.
    if (TErreurStatut* refus = article->Convertir(classe.ChampCle(), cle)) refus->Free();
    if (TErreurStatut* refus = table->Inserer(article)) {
      // The table did not take the record, so it is freed here.
      article->Free();
      statut = TErreurStatut::CreerDepuisSystemeBaseDeDonnees(refus, kStatutErreur);
      return nullptr;
    }
    return article;
  }
  statut = CreerStatut(FormaterTexte("L'article de type %s et de cl\xE9 primaire %s n'existe pas !", {classe.Nom(), cle}),
                       erreur ? kStatutErreurAffichee : kStatutAvertissementAffiche);
  return nullptr;
}

std::string TConversionBaseDbXML::BornerEnChaine(uint32_t valeur, int64_t minimum, int64_t maximum) {
  // The 32-bit value is compared as 64-bit, so a bound of -1 is never mistaken for a large number.
  // With bounds 10 and 20, 5 gives "10" and 25 gives "20".
  if (minimum != -1 && valeur < minimum) valeur = static_cast<uint32_t>(minimum);
  else if (maximum != -1 && valeur > maximum) valeur = static_cast<uint32_t>(maximum);
  return std::to_string(valeur);
}

}  // namespace korvale
