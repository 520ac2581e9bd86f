#pragma once
// The orders of the canteen control (domain/schoollife/KorControleDemiPension), run on the
// server. Records travel as idents; `Traiter` answers none on success or a TErreur with the text
// below, and writes through the table engine (slot written, change announced) inside one
// modification bracket. A meal kind other than 0 (midday) or 1 (evening) is refused with the
// order's write message, nothing written.
//   TOrdreCreerControleDemiPension   IdentControleDemiPension (2, answer only), ADate (3),
//       AHeure (4), AVerrouille (5), AGenreRepas (6), ANbInscrits (7), ANbAPreparer (8),
//       ANbAPreparerSup (9), ANbServis (10), ANbServisSup (11): the other meal's counts and the
//       absents 0; "Impossible de créer Controle demi pension" (a second record of the day)
//   TOrdreModifierControleDemiPension  IdentControleDemiPension (2), AGenreRepas (3),
//       ANbInscrits (4), ANbAbsents (5), ANbAPreparer (6), ANbServis (7), ANbServisSup (8)
//   TOrdreModifierNombreRepasAPreparerDemiPension, ...APreparerSup..., TOrdreModifierNombreIRepas
//       ServisDemiPension, ...ServisSup...: IdentControleDemiPension (2), ANombre (3),
//       AGenreRepas (4); one count each
//   TOrdreModifierVerrouillageDemiPension  IdentControleDemiPension (2), Verrouillage (3),
//       GenreRepas (4), LHeure (5), NbrInscrits (6), NbrAPreparer (7), NbrServis (8)
//   TOrdreSupprimerControleDemiPension  IdentControleDemiPension (2)
// An unknown record: "Impossible de modifier un article inexistant (<class>)" (supprimer for the
// deletion); a refused write: "Impossible de changer le NombreRepasRectifies" ("... le
// Verrouillage" for the lock). Main thread only.
#include <cstdint>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdreSupprimerParIdent.h"
#include "domain/orders/OrdresListe.h"
#include "domain/schoollife/KorControleDemiPension.h"

namespace korvale {

class TOrdreCreerControleDemiPension : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreCreerControleDemiPension, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreCreerControleDemiPension, TOrdreReseauKorVale,
                     {"IdentControleDemiPension", "Cardinal", tkInteger, nullptr, 2, true},
                     {"ADate", "TDateTime", tkFloat, nullptr, 3, true},
                     {"AHeure", "TDateTime", tkFloat, nullptr, 4, true},
                     {"AVerrouille", "Boolean", tkEnumeration, nullptr, 5, true},
                     {"AGenreRepas", "Cardinal", tkInteger, nullptr, 6, true},
                     {"ANbInscrits", "Cardinal", tkInteger, nullptr, 7, true},
                     {"ANbAPreparer", "Cardinal", tkInteger, nullptr, 8, true},
                     {"ANbAPreparerSup", "Cardinal", tkInteger, nullptr, 9, true},
                     {"ANbServis", "Cardinal", tkInteger, nullptr, 10, true},
                     {"ANbServisSup", "Cardinal", tkInteger, nullptr, 11, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // The record's date, time, meal kind, lock and counts of that meal.
  TOrdreCreerControleDemiPension(const TArticleControleDemiPension& article, uint8_t genre);
  uint32_t IdentControleDemiPension() { return LireParametreCardinal(2); }
  bool EstProprieteDeRequete(int32_t index) override { return index != 2 && TOrdreReseauKorVale::EstProprieteDeRequete(index); }
  bool EstProprieteDeReponse(int32_t index) override { return index == 2 || TOrdreReseauKorVale::EstProprieteDeReponse(index); }
  TResultat* Traiter() override;
};

class TOrdreModifierControleDemiPension : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierControleDemiPension, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierControleDemiPension, TOrdreReseauKorVale,
                     {"IdentControleDemiPension", "Cardinal", tkInteger, nullptr, 2, true},
                     {"AGenreRepas", "Cardinal", tkInteger, nullptr, 3, true},
                     {"ANbInscrits", "Cardinal", tkInteger, nullptr, 4, true},
                     {"ANbAbsents", "Cardinal", tkInteger, nullptr, 5, true},
                     {"ANbAPreparer", "Cardinal", tkInteger, nullptr, 6, true},
                     {"ANbServis", "Cardinal", tkInteger, nullptr, 7, true},
                     {"ANbServisSup", "Cardinal", tkInteger, nullptr, 8, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierControleDemiPension(const TArticleControleDemiPension& article, uint8_t genre);
  TResultat* Traiter() override;
};

// The order that sets one count of the record (`Compte`: its two meals).
template <uint32_t (TArticleControleDemiPension::*Compte)[2]>
class TOrdreNombreRepasDemiPension : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreNombreRepasDemiPension, TOrdreReseauKorVale, TNomOrdre<TOrdreNombreRepasDemiPension>::Nom)
  KORVALE_PROPRIETES(TOrdreNombreRepasDemiPension, TOrdreReseauKorVale,
                     {"IdentControleDemiPension", "Cardinal", tkInteger, nullptr, 2, true},
                     {"ANombre", "Cardinal", tkInteger, nullptr, 3, true},
                     {"AGenreRepas", "Cardinal", tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreNombreRepasDemiPension(const TArticleControleDemiPension& article, uint8_t genre, uint32_t nombre) {
    EcrireParametreCardinal(2, article.Ident);
    EcrireParametreCardinal(3, nombre);
    EcrireParametreCardinal(4, genre);
  }
  TResultat* Traiter() override;
};
// The count orders, under their wire names (compiled once in KorOrdresControleDemiPension.cpp,
// registered in this order, between the change and the lock).
#define ORDRES_NOMBRES_REPAS(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                 \
  ORDRE(t, TOrdreModifierNombreRepasAPreparerDemiPension,                           \
        TOrdreNombreRepasDemiPension<&TArticleControleDemiPension::NbAPreparer>)    \
  ORDRE(t, TOrdreModifierNombreRepasAPreparerSupDemiPension,                        \
        TOrdreNombreRepasDemiPension<&TArticleControleDemiPension::NbAPreparerSup>) \
  ORDRE(t, TOrdreModifierNombreIRepasServisDemiPension,                             \
        TOrdreNombreRepasDemiPension<&TArticleControleDemiPension::NbServis>)       \
  ORDRE(t, TOrdreModifierNombreIRepasServisSupDemiPension,                          \
        TOrdreNombreRepasDemiPension<&TArticleControleDemiPension::NbServisSup>)
KORVALE_DECLARER_ORDRES(ORDRES_NOMBRES_REPAS)

class TOrdreModifierVerrouillageDemiPension : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierVerrouillageDemiPension, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierVerrouillageDemiPension, TOrdreReseauKorVale,
                     {"IdentControleDemiPension", "Cardinal", tkInteger, nullptr, 2, true},
                     {"Verrouillage", "Boolean", tkEnumeration, nullptr, 3, true},
                     {"GenreRepas", "Cardinal", tkInteger, nullptr, 4, true},
                     {"LHeure", "TDateTime", tkFloat, nullptr, 5, true},
                     {"NbrInscrits", "Cardinal", tkInteger, nullptr, 6, true},
                     {"NbrAPreparer", "Cardinal", tkInteger, nullptr, 7, true},
                     {"NbrServis", "Cardinal", tkInteger, nullptr, 8, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierVerrouillageDemiPension(const TArticleControleDemiPension& article, uint8_t genre);
  TResultat* Traiter() override;
};

// The deletions (OrdreSupprimerParIdent.h), under their wire names: compiled once in
// KorOrdresControleDemiPension.cpp, registered after the lock.
struct TSuppressionControleDemiPension {
  static constexpr const char* ProprieteIdent = "IdentControleDemiPension";
  static TTableDomaine& Table();
};
#define ORDRES_SUPPRESSION_CONTROLE_DEMI_PENSION(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                  \
  ORDRE(t, TOrdreSupprimerControleDemiPension, TOrdreSupprimerParIdent<TSuppressionControleDemiPension>)
KORVALE_DECLARER_ORDRES(ORDRES_SUPPRESSION_CONTROLE_DEMI_PENSION)

// Registers the eight classes (the canteen control's start-up).
void InitialiserOrdresControleDemiPension();

}  // namespace korvale
