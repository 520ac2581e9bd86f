#pragma once
// The orders of the teaching disciplines (domain/reference/KorDiscipline), run on the server.
// Records travel as idents; `Traiter` answers none on success or a TErreur with the text below,
// and writes through the table engine (slot written, change announced) inside one modification
// bracket. Codes are cut to 8 characters, labels to 15.
//   TOrdreCreerDiscipline             IdentDiscipline (2, answer only), Code (3), Libelle (4):
//                                     "Impossible de créer le Discipline" (the code taken)
//   TOrdreModifierCodeDiscipline      IdentDiscipline (2), Code (3): "Impossible de changer le
//                                     code de la Discipline"
//   TOrdreModifierLibelleDiscipline   IdentDiscipline (2), Libelle (3): "Impossible de changer le
//                                     libelle de la Discipline"
//   TOrdreSupprimerDiscipline         IdentDiscipline (2): the staff relations first, then the
//                                     teachers lose it
//   TOrdreSupprimerTableauDiscipline  TableauIdentDiscipline (2): unknown idents skipped, one item
//                                     per failing record
// An unknown ident answers "Impossible de modifier un article inexistant (<order>)". Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"
#include "domain/reference/KorDiscipline.h"

namespace korvale {

class TOrdreCreerDiscipline : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerDiscipline, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerDiscipline, TOrdreReseauKorVale,
                     {"IdentDiscipline", "Cardinal", tkInteger, nullptr, 2, true},
                     {"Code", "String", tkLString, nullptr, 3, true},
                     {"Libelle", "String", tkLString, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreCreerDiscipline(std::string_view code, std::string_view libelle);
  uint32_t IdentDiscipline() { return LireParametreCardinal(2); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 2 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 2 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

// The code and label changes: one template over the field (`F::Propriete`, `F::Champ`,
// `F::Capacite`, `F::Echec`; the wire name is the row's).
template <class F>
class TOrdreModifierTexteDiscipline : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreModifierTexteDiscipline, TOrdreReseauKorVale, TNomOrdre<TOrdreModifierTexteDiscipline>::Nom)
  KORVALE_PROPRIETES(TOrdreModifierTexteDiscipline, TOrdreReseauKorVale,
                     {"IdentDiscipline", "Cardinal", tkInteger, nullptr, 2, true},
                     {F::Propriete, "String", tkLString, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierTexteDiscipline(uint32_t ident, std::string_view texte) {
    EcrireParametreCardinal(2, ident);
    EcrireParametreString(3, std::string(texte.substr(0, F::Capacite)));
  }
  TResultat* Traiter() override;
};
struct TCodeDiscipline {
  static constexpr const char* Propriete = "Code";
  static constexpr size_t Capacite = 8;
  static constexpr int16_t Champ = ChampDiscipline::Code;
  static constexpr const char* Echec = "Impossible de changer le code de la Discipline";
};
struct TLibelleDiscipline {
  static constexpr const char* Propriete = "Libelle";
  static constexpr size_t Capacite = 15;
  static constexpr int16_t Champ = ChampDiscipline::Libelle;
  static constexpr const char* Echec = "Impossible de changer le libelle de la Discipline";
};
// The deletions' table (OrdreSupprimerParIdent.h).
struct TSuppressionDiscipline {
  static constexpr const char* ProprieteIdent = "IdentDiscipline";
  static constexpr const char* ProprieteTableau = "TableauIdentDiscipline";
  static constexpr const char* Format = "le Discipline %s n'a pas \xE9t\xE9 supprim\xE9!";
  static TTableDomaine& Table();
};

// The orders but the creation, under their wire names (compiled once in KorOrdresDiscipline.cpp,
// registered in this order, after the creation).
#define ORDRES_DISCIPLINE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                     \
  ORDRE(t, TOrdreModifierCodeDiscipline, TOrdreModifierTexteDiscipline<TCodeDiscipline>)             \
  ORDRE(t, TOrdreModifierLibelleDiscipline, TOrdreModifierTexteDiscipline<TLibelleDiscipline>)       \
  ORDRE(t, TOrdreSupprimerDiscipline, TOrdreSupprimerParIdent<TSuppressionDiscipline>)               \
  ORDRE(t, TOrdreSupprimerTableauDiscipline, TOrdreSupprimerTableauParIdent<TSuppressionDiscipline>)
KORVALE_DECLARER_ORDRES(ORDRES_DISCIPLINE)

// Registers the five classes (start-up, after InitialiserOrdreReseauKorVale).
void InitialiserOrdresDiscipline();

}  // namespace korvale
