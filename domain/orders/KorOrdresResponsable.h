#pragma once
// The guardian orders (domain/structure/KorResponsable*), run on the server inside one
// modification bracket; records travel as idents and `Traiter` answers none or a TErreur.
//   One field of person `RangResp` (parameter 3) of the guardian `IdentResponsable` (2), the value
//   in parameter 4: the SCONET identifier, the teachers' e-mail consent, and the profession,
//   situation and civility (idents: one that designates nothing answers "la profession n'existe
//   pas !", "la Situation n'existe pas !", "la Civilite n'existe pas !"; 0 clears). The array
//   forms (`TableauIdentResponsables`, 2) run the single order on each listed guardian, one item
//   "Le responsable <record number> n'a pas été modifié!" per failure.
//   TOrdreReinitialiserDestBulletinEtCourrierResp, TOrdreReinitialiserDestSMSResp: every guardian's
//   addressee flags reset (person 2's only with an address of its own); they never fail.
//   TOrdreSupprimerTableauResponsableDeRang: the person of rank `Rang` of each listed guardian goes.
// A rank other than 1 or 2 is refused with a TErreur and nothing is written (a person's fields
// stand at 512 x (rank - 1) of a record that holds two). The unit installs the single and array
// orders as the guardians' `ExecuterOrdre` service. Main thread only.
#include <cstdint>

#include "database/xi/TableauIndices.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/OrdresListe.h"
#include "domain/structure/KorResponsable.h"

namespace korvale {

namespace ordres_responsable {
// Field `champ1` (a person-1 field) of person `rang` of the current guardian := `valeur` (a record
// number for a reference); the answer of the single orders.
TResultat* ModifierChamp(uint32_t identResponsable, uint32_t rang, int16_t champ1, uint32_t valeur);
TResultat* ModifierChampTableau(TTableauIndices* idents, uint32_t rang, int16_t champ1, uint32_t valeur,
                                const char* racine);
// The record number of `ident` in `extension` (0 for 0); false when it designates nothing.
bool Reference(const char* extension, uint32_t ident, uint32_t& numero);
}  // namespace ordres_responsable

// `F`: ProprieteValeur, TypeValeur (Cardinal or Boolean), Champ1 (a person-1 field), Extension (the
// referenced table; null: a plain value) and MessageReference; the wire names are the rows' of
// ORDRES_RESPONSABLE (a field with no array row has no array order).
template <class F>
class TOrdreChampPersonneResponsable : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreChampPersonneResponsable, TOrdreReseauKorVale, TNomOrdre<TOrdreChampPersonneResponsable>::Nom)
  KORVALE_PROPRIETES(TOrdreChampPersonneResponsable, TOrdreReseauKorVale,
                     {"IdentResponsable", "Cardinal", tkInteger, nullptr, 2, true},
                     {"RangResp", "Integer", tkInteger, nullptr, 3, true},
                     {F::ProprieteValeur, F::TypeValeur, F::Booleen ? tkEnumeration : tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreChampPersonneResponsable(uint32_t identResponsable, int32_t rang, uint32_t valeur) {
    EcrireParametreCardinal(2, identResponsable);
    EcrireParametreInteger(3, rang);
    EcrireValeur(*this, valeur);
  }
  static void EcrireValeur(TSerializable& o, uint32_t valeur) {
    if constexpr (F::Booleen)
      o.EcrireParametreBooleen(4, valeur != 0);
    else
      o.EcrireParametreCardinal(4, valeur);
  }
  static uint32_t LireValeur(TSerializable& o) {
    if constexpr (F::Booleen)
      return o.LireParametreBooleen(4) ? 1 : 0;
    else
      return o.LireParametreCardinal(4);
  }
  TResultat* Traiter() override {
    uint32_t valeur = LireValeur(*this);
    if constexpr (F::Extension != nullptr)
      if (!ordres_responsable::Reference(F::Extension, valeur, valeur)) return ErreurTemporaire(F::MessageReference);
    return ordres_responsable::ModifierChamp(LireParametreCardinal(2), static_cast<uint32_t>(LireParametreInteger(3)),
                                             F::Champ1, valeur);
  }
};

template <class F>
class TOrdreChampPersonneTableauResponsable : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreChampPersonneTableauResponsable, TOrdreReseauKorVale,
                        TNomOrdre<TOrdreChampPersonneTableauResponsable>::Nom)
  KORVALE_PROPRIETES(TOrdreChampPersonneTableauResponsable, TOrdreReseauKorVale,
                     {"TableauIdentResponsables", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"RangResp", "Integer", tkInteger, nullptr, 3, true},
                     {F::ProprieteValeur, F::TypeValeur, F::Booleen ? tkEnumeration : tkInteger, nullptr, 4, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreChampPersonneTableauResponsable(TTableauIndices* idents, int32_t rang, uint32_t valeur) {  // kept, not owned
    SetTableauIdent(2, idents);
    EcrireParametreInteger(3, rang);
    TOrdreChampPersonneResponsable<F>::EcrireValeur(*this, valeur);
  }
  TResultat* Traiter() override {
    uint32_t valeur = TOrdreChampPersonneResponsable<F>::LireValeur(*this);
    if constexpr (F::Extension != nullptr)
      if (!ordres_responsable::Reference(F::Extension, valeur, valeur)) return ErreurTemporaire(F::MessageReference);
    return ordres_responsable::ModifierChampTableau(GetTableauIdent(2), static_cast<uint32_t>(LireParametreInteger(3)),
                                                    F::Champ1, valeur, ClassName());
  }
};

// The fields the orders change.
struct TValeurPersonneResponsable {
  static constexpr const char* TypeValeur = "Cardinal";
  static constexpr bool Booleen = false;
  static constexpr const char* Extension = nullptr;
  static constexpr const char* MessageReference = nullptr;
};
struct TIdentSconetResponsable : TValeurPersonneResponsable {
  static constexpr const char* ProprieteValeur = "IdentSconetResp";
  static constexpr int16_t Champ1 = ChampResponsable::IdentSconetResp1;
};
struct TAutEmailProfResponsable : TValeurPersonneResponsable {
  static constexpr const char* ProprieteValeur = "AutEmailProf";
  static constexpr const char* TypeValeur = "Boolean";
  static constexpr bool Booleen = true;
  static constexpr int16_t Champ1 = ChampResponsable::AutEmailProf1;
};
struct TProfessionResponsable : TValeurPersonneResponsable {
  static constexpr const char* ProprieteValeur = "IdentProfession";
  static constexpr const char* Extension = ".PON";
  static constexpr const char* MessageReference = "la profession n'existe pas !";
  static constexpr int16_t Champ1 = ChampResponsable::Profession1;
};
struct TSituationResponsable : TValeurPersonneResponsable {
  static constexpr const char* ProprieteValeur = "IdentSituation";
  static constexpr const char* Extension = ".SIT";
  static constexpr const char* MessageReference = "la Situation n'existe pas !";
  static constexpr int16_t Champ1 = ChampResponsable::Situation1;
};
struct TCiviliteResponsable : TValeurPersonneResponsable {
  static constexpr const char* ProprieteValeur = "IdentCivilite";
  static constexpr const char* Extension = ".CIV";
  static constexpr const char* MessageReference = "la Civilite n'existe pas !";
  static constexpr int16_t Champ1 = ChampResponsable::Civilite1;
};
// The field orders, under their wire names (compiled once in KorOrdresResponsable.cpp, registered
// in this order, before the three classes below).
#define ORDRES_RESPONSABLE(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                                  \
  ORDRE(t, TOrdreModifierIdentSconetResponsable, TOrdreChampPersonneResponsable<TIdentSconetResponsable>)          \
  ORDRE(t, TOrdreModifierAutEmailProf, TOrdreChampPersonneResponsable<TAutEmailProfResponsable>)                   \
  ORDRE(t, TOrdreModifierAutEmailProfTableauResp, TOrdreChampPersonneTableauResponsable<TAutEmailProfResponsable>) \
  ORDRE(t, TOrdreModifierNumeroProfessionResponsable, TOrdreChampPersonneResponsable<TProfessionResponsable>)      \
  ORDRE(t, TOrdreModifierNumeroProfessionTableauResponsable,                                                       \
        TOrdreChampPersonneTableauResponsable<TProfessionResponsable>)                                             \
  ORDRE(t, TOrdreModifierNumeroSituationResponsable, TOrdreChampPersonneResponsable<TSituationResponsable>)        \
  ORDRE(t, TOrdreModifierNumeroSituationTableauResponsable,                                                        \
        TOrdreChampPersonneTableauResponsable<TSituationResponsable>)                                              \
  ORDRE(t, TOrdreModifierNumeroCiviliteResponsable, TOrdreChampPersonneResponsable<TCiviliteResponsable>)          \
  ORDRE(t, TOrdreModifierNumeroCiviliteTableauResponsable, TOrdreChampPersonneTableauResponsable<TCiviliteResponsable>)
KORVALE_DECLARER_ORDRES(ORDRES_RESPONSABLE)

class TOrdreReinitialiserDestBulletinEtCourrierResp : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreReinitialiserDestBulletinEtCourrierResp, TOrdreReseauKorVale)
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

class TOrdreReinitialiserDestSMSResp : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreReinitialiserDestSMSResp, TOrdreReseauKorVale)
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TResultat* Traiter() override;
};

class TOrdreSupprimerTableauResponsableDeRang : public TOrdreReseauKorVale {
  KORVALE_CLASSE(TOrdreSupprimerTableauResponsableDeRang, TOrdreReseauKorVale)
  KORVALE_PROPRIETES(TOrdreSupprimerTableauResponsableDeRang, TOrdreReseauKorVale,
                     {"TableauIdentResponsable", "TTableauIndices", tkClass, TTableauIndices::ClasseStatique(), 2, true},
                     {"Rang", "Cardinal", tkInteger, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  TOrdreSupprimerTableauResponsableDeRang(TTableauIndices* idents, uint32_t rang) {  // kept, not owned
    SetTableauIdent(2, idents);
    EcrireParametreCardinal(3, rang);
  }
  TResultat* Traiter() override;
};

// Registers the twelve classes and installs the guardians' order service (start-up, after the
// guardians).
void InitialiserOrdresResponsable();

}  // namespace korvale
