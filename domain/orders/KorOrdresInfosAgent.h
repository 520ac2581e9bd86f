#pragma once
// The orders of the staff information records (KorInfosAgent): the four address lines, the
// country and the authorised senders of one record, found by its ident (`IdentInfosAgent`,
// parameter 2; the value is parameter 3). Each `Traiter` opens one base modification and writes
// through the table engine (slot and notice); an unknown ident answers "Impossible de modifier un
// article inexistant ", a refused write (a country that does not exist among them) "Affectation
// InfosAgent impossible"; nothing is written then. The six orders are one template over the
// field they change. Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/KorOrdreReseau.h"

namespace korvale {

namespace ordres_infos_agent {
// The value of parameter 3 written into the current record (true when the write went).
bool EcrireAdresse(int32_t ligne, const std::string& texte);
bool EcrirePays(uint32_t pays);
bool EcrireExpediteurs(uint8_t expediteurs);
// Runs `ecrire` on the record of `ident` in one base modification.
TResultat* Modifier(uint32_t ident, TSerializable& ordre, bool (*ecrire)(TSerializable& ordre));
}  // namespace ordres_infos_agent

// `F`: the changed field (`Nom` the class, `Propriete`, `Type` and `Genre` of parameter 3,
// `Ecrire(ordre)`).
template <class F>
class TOrdreModifierChampInfosAgent : public TOrdreReseauKorVale {
  KORVALE_CLASSE_NOMMEE(TOrdreModifierChampInfosAgent, TOrdreReseauKorVale, F::Nom)
  KORVALE_PROPRIETES(TOrdreModifierChampInfosAgent, TOrdreReseauKorVale,
                     {"IdentInfosAgent", "Integer", tkInteger, nullptr, 2, true},
                     {F::Propriete, F::Type, F::Genre, nullptr, 3, true})
 public:
  using TOrdreReseauKorVale::TOrdreReseauKorVale;
  // On the information record `ident` with `valeur` (a text is cut to the field).
  template <class V>
  TOrdreModifierChampInfosAgent(uint32_t ident, const V& valeur) {
    EcrireParametreInteger(2, static_cast<int32_t>(ident));
    F::Parametrer(*this, valeur);
  }
  TResultat* Traiter() override {
    return ordres_infos_agent::Modifier(static_cast<uint32_t>(LireParametreInteger(2)), *this, &F::Ecrire);
  }
};

template <int32_t Ligne>
struct TChampAdresseInfosAgent {
  static constexpr const char* Nom = Ligne == 1   ? "TOrdreModifierAdresse1InfosAgent"
                                     : Ligne == 2 ? "TOrdreModifierAdresse2InfosAgent"
                                     : Ligne == 3 ? "TOrdreModifierAdresse3InfosAgent"
                                                  : "TOrdreModifierAdresse4InfosAgent";
  static constexpr const char* Propriete = Ligne == 1 ? "Adresse1" : Ligne == 2 ? "Adresse2" : Ligne == 3 ? "Adresse3" : "Adresse4";
  static constexpr const char* Type = "String";
  static constexpr TTypeKind Genre = tkLString;
  static void Parametrer(TSerializable& o, std::string_view texte) { o.EcrireParametreString(3, std::string(texte.substr(0, 32))); }
  static bool Ecrire(TSerializable& o) {
    return ordres_infos_agent::EcrireAdresse(Ligne, o.LireParametreString(3));
  }
};
struct TChampPaysInfosAgent {
  static constexpr const char* Nom = "TOrdreModifierPaysInfosAgent";
  static constexpr const char* Propriete = "NumeroPays";
  static constexpr const char* Type = "Integer";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint32_t pays) { o.EcrireParametreInteger(3, static_cast<int32_t>(pays)); }
  static bool Ecrire(TSerializable& o) {
    return ordres_infos_agent::EcrirePays(static_cast<uint32_t>(o.LireParametreInteger(3)));
  }
};
struct TChampExpediteursInfosAgent {
  static constexpr const char* Nom = "TOrdreModifierExpediteursAutorisesInfosAgent";
  static constexpr const char* Propriete = "I_ExpediteursAutorises";
  // The set travels as its byte's integer value.
  static constexpr const char* Type = "Integer";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint8_t expediteurs) { o.EcrireParametreInteger(3, expediteurs); }
  static bool Ecrire(TSerializable& o) {
    return ordres_infos_agent::EcrireExpediteurs(
        static_cast<uint8_t>(o.LireParametreInteger(3) & 0xFF));
  }
};

using TOrdreModifierAdresse1InfosAgent = TOrdreModifierChampInfosAgent<TChampAdresseInfosAgent<1>>;
using TOrdreModifierAdresse2InfosAgent = TOrdreModifierChampInfosAgent<TChampAdresseInfosAgent<2>>;
using TOrdreModifierAdresse3InfosAgent = TOrdreModifierChampInfosAgent<TChampAdresseInfosAgent<3>>;
using TOrdreModifierAdresse4InfosAgent = TOrdreModifierChampInfosAgent<TChampAdresseInfosAgent<4>>;
using TOrdreModifierPaysInfosAgent = TOrdreModifierChampInfosAgent<TChampPaysInfosAgent>;
using TOrdreModifierExpediteursAutorisesInfosAgent = TOrdreModifierChampInfosAgent<TChampExpediteursInfosAgent>;

// Runs the order on information record `numero` (a record number); true on success.
bool ExecuterOrdreAdresseInfosAgent(int32_t ligne, uint32_t numero, std::string_view texte);
bool ExecuterOrdrePaysInfosAgent(uint32_t numero, uint32_t pays);
bool ExecuterOrdreExpediteursInfosAgent(uint32_t numero, uint8_t expediteurs);

// Registers the order classes (start-up).
void InitialiserOrdresInfosAgent();

}  // namespace korvale
