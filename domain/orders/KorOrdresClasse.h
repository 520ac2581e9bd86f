#pragma once
// The class orders of the report transcripts, run on the server inside one modification bracket:
//   TOrdreModifierRelevePersonnaliseClasse          IdentClasse (2), RelevePersonnalise (3): the
//                                                   personalised-transcript flag ("Personnalisation
//                                                   du relevé impossible" when refused)
//   TOrdreModifierRelevePersonnaliseTableauClasses  TableauIdentClasses (2), RelevePersonnalise (3):
//                                                   one item "La classe <record number> n'a pas été
//                                                   modifié!" per failure
//   TOrdreModifierMaquetteReleveClasse              IdentClasse (2), IdentMaquetteReleve (3): the
//                                                   transcript template; an unknown template (or 0)
//                                                   writes nothing and is no error
// The unit installs them as the classes' transcript hooks. Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

namespace ordres_classe {
TTableDomaine& Table();
bool EcrireRelevePersonnalise(bool valeur);
}  // namespace ordres_classe

struct TChampRelevePersonnaliseClasse {
  static constexpr const char* ProprieteIdent = "IdentClasse";
  static constexpr bool IdentEntier = false;
  static constexpr const char* Propriete = "RelevePersonnalise";
  static constexpr const char* Type = "Boolean";
  static constexpr TTypeKind Genre = tkEnumeration;
  static constexpr const char* Echec = "Personnalisation du relev\xE9 impossible";
  static TTableDomaine& Table() { return ordres_classe::Table(); }
  static void Parametrer(TSerializable& o, bool valeur) { o.EcrireParametreBooleen(3, valeur); }
  static bool Ecrire(TSerializable& o) { return ordres_classe::EcrireRelevePersonnalise(o.LireParametreBooleen(3)); }
};
// The orders, under their wire names (compiled once in KorOrdresClasse.cpp, registered in this
// order).
#define ORDRES_CLASSE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                    \
  ORDRE(t, TOrdreModifierRelevePersonnaliseClasse, TOrdreModifierChampParIdent<TChampRelevePersonnaliseClasse>)
KORVALE_DECLARER_ORDRES(ORDRES_CLASSE)

class TOrdreModifierRelevePersonnaliseTableauClasses : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierRelevePersonnaliseTableauClasses, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierRelevePersonnaliseTableauClasses, TOrdreReseauKorVale,
                     {"TableauIdentClasses", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"RelevePersonnalise", "Boolean", tkEnumeration, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierRelevePersonnaliseTableauClasses(TTableauIndices* classes, bool valeur) {  // kept, not owned
    SetTableauIdent(2, classes);
    EcrireParametreBooleen(3, valeur);
  }
  TResultat* Traiter() override;
};

class TOrdreModifierMaquetteReleveClasse : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreModifierMaquetteReleveClasse, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreModifierMaquetteReleveClasse, TOrdreReseauKorVale,
                     {"IdentClasse", "Cardinal", tkInteger, nullptr, 2, true},
                     {"IdentMaquetteReleve", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreModifierMaquetteReleveClasse(uint32_t identClasse, uint32_t identMaquette) {
    EcrireParametreCardinal(2, identClasse);
    EcrireParametreCardinal(3, identMaquette);
  }
  TResultat* Traiter() override;
};

// Registers the classes and installs the classes' transcript hooks (start-up, after the classes).
void InitialiserOrdresClasse();
}  // namespace korvale
