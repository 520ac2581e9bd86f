#pragma once
// The orders of the staff information records (KorInfosAgent): the four address lines, the
// country and the authorised senders of one record, found by its ident (`IdentInfosAgent`, an
// Integer); the generated class of domain/orders/OrdreChampParIdent.h over one struct per field.
// A refused write (a country that designates no record among them) answers "Affectation
// InfosAgent impossible". Main thread only.
#include <cstdint>
#include <string>
#include <string_view>

#include "domain/orders/OrdreChampParIdent.h"
#include "domain/orders/OrdresListe.h"

namespace korvale {

namespace ordres_infos_agent {
TTableDomaine& Table();
inline constexpr const char* ECHEC = "Affectation InfosAgent impossible";
bool EcrireAdresse(int32_t ligne, const std::string& texte);
bool EcrirePays(uint32_t pays);
bool EcrireExpediteurs(uint8_t expediteurs);
}  // namespace ordres_infos_agent

// The common members of the staff information fields.
struct TChampInfosAgent {
  static constexpr const char* ProprieteIdent = "IdentInfosAgent";
  static constexpr bool IdentEntier = true;
  static constexpr const char* Echec = ordres_infos_agent::ECHEC;
  static TTableDomaine& Table() { return ordres_infos_agent::Table(); }
  static bool EcrireAdresse(int32_t ligne, const std::string& texte) { return ordres_infos_agent::EcrireAdresse(ligne, texte); }
};
template <int32_t Ligne>
using TChampAdresseInfosAgent = TChampAdresseParIdent<TChampInfosAgent, Ligne>;
struct TChampPaysInfosAgent : TChampInfosAgent {
  static constexpr const char* Propriete = "NumeroPays";
  static constexpr const char* Type = "Integer";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint32_t pays) { o.EcrireParametreInteger(3, static_cast<int32_t>(pays)); }
  static bool Ecrire(TSerializable& o) {
    return ordres_infos_agent::EcrirePays(static_cast<uint32_t>(o.LireParametreInteger(3)));
  }
};
struct TChampExpediteursInfosAgent : TChampInfosAgent {
  static constexpr const char* Propriete = "I_ExpediteursAutorises";
  // The set travels as its byte's integer value.
  static constexpr const char* Type = "Integer";
  static constexpr TTypeKind Genre = tkInteger;
  static void Parametrer(TSerializable& o, uint8_t expediteurs) { o.EcrireParametreInteger(3, expediteurs); }
  static bool Ecrire(TSerializable& o) {
    return ordres_infos_agent::EcrireExpediteurs(static_cast<uint8_t>(o.LireParametreInteger(3) & 0xFF));
  }
};

// The orders, under their wire names (compiled once in KorOrdresInfosAgent.cpp, registered in
// this order).
#define ORDRES_INFOS_AGENT(ORDRE, CHAMP, PROPRE, LOCAL, TEXTE, t)                                       \
  ORDRE(t, TOrdreModifierAdresse1InfosAgent, TOrdreModifierChampParIdent<TChampAdresseInfosAgent<1>>)    \
  ORDRE(t, TOrdreModifierAdresse2InfosAgent, TOrdreModifierChampParIdent<TChampAdresseInfosAgent<2>>)    \
  ORDRE(t, TOrdreModifierAdresse3InfosAgent, TOrdreModifierChampParIdent<TChampAdresseInfosAgent<3>>)    \
  ORDRE(t, TOrdreModifierAdresse4InfosAgent, TOrdreModifierChampParIdent<TChampAdresseInfosAgent<4>>)    \
  ORDRE(t, TOrdreModifierPaysInfosAgent, TOrdreModifierChampParIdent<TChampPaysInfosAgent>)              \
  ORDRE(t, TOrdreModifierExpediteursAutorisesInfosAgent, TOrdreModifierChampParIdent<TChampExpediteursInfosAgent>)
KORVALE_DECLARER_ORDRES(ORDRES_INFOS_AGENT)

// Runs the order on information record `numero` (a record number); true on success.
bool ExecuterOrdreAdresseInfosAgent(int32_t ligne, uint32_t numero, std::string_view texte);
bool ExecuterOrdrePaysInfosAgent(uint32_t numero, uint32_t pays);
bool ExecuterOrdreExpediteursInfosAgent(uint32_t numero, uint8_t expediteurs);

// Registers the order classes (start-up).
void InitialiserOrdresInfosAgent();

}  // namespace korvale
