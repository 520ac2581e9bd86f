#pragma once
// The orders of the sub-families (domain/reference/KorSousFamille), run on the server. Records
// travel as idents; `Traiter` answers none on success or a TErreur with the text below, and
// writes through the table engine (slot written, change announced) inside one modification
// bracket. Deleting a sub-family also deletes the relations that place elements in it.
//   TOrdreCreerSousFamille            IdentFamille (2), Nom (3), IdentSousFamille (4, answer
//                                     only): "la famille n'existe pas!", "Impossible de créer
//                                     la sousfamille" (the name taken in that family)
//   TOrdreModifierNomSousFamille      IdentSousFamille (2), Nom (3)
//   TOrdreModifierFamilleSousFamille  IdentSousFamille (2), IdentFamille (3): an unknown family
//                                     changes nothing and is no error
//   TOrdreSupprimerSousFamille        IdentSousFamille (2)
//   TOrdreSupprimerTableauSousFamille TableauIdentSousFamille (2): one item per failing record
// Names are cut to 16 characters. Main thread only.
#include <cstdint>
#include <string>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

class TOrdreCreerSousFamille : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerSousFamille, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerSousFamille, TOrdreReseauKorVale,
                     {"IdentFamille", "Cardinal", tkInteger, nullptr, 2, true},
                     {"Nom", "String", tkLString, nullptr, 3, true},
                     {"IdentSousFamille", "Cardinal", tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreCreerSousFamille(uint32_t identFamille, const std::string& nom);
  uint32_t IdentSousFamille() { return LireParametreCardinal(4); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 4 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 4 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

class TOrdreModifierNomSousFamille : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierNomSousFamille, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierNomSousFamille, TOrdreReseauKorVale,
                     {"IdentSousFamille", "Cardinal", tkInteger, nullptr, 2, true},
                     {"Nom", "String", tkLString, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierNomSousFamille(uint32_t identSousFamille, const std::string& nom);
  TResultat* Traiter() override;
};

class TOrdreModifierFamilleSousFamille : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierFamilleSousFamille, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierFamilleSousFamille, TOrdreReseauKorVale,
                     {"IdentSousFamille", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentFamille", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierFamilleSousFamille(uint32_t identSousFamille, uint32_t identFamille);
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresSousFamille.cpp, registered after the three classes above.
struct TSuppressionSousFamille {
  static constexpr const char* ProprieteIdent = "IdentSousFamille";
  static constexpr const char* ProprieteTableau = "TableauIdentSousFamille";
  static constexpr const char* Format = "la sousfamille %s n'a pas \xE9t\xE9 supprim\xE9!";
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_SOUS_FAMILLE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                         \
  ORDRE(t, TOrdreSupprimerSousFamille, TOrdreSupprimerParIdent<TSuppressionSousFamille>)               \
  ORDRE(t, TOrdreSupprimerTableauSousFamille, TOrdreSupprimerTableauParIdent<TSuppressionSousFamille>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_SOUS_FAMILLE)

// Registers the five classes (start-up, after InitialiserOrdreReseauKorVale).
void InitialiserOrdresSousFamille();

}  // namespace korvale
