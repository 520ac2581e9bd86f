#pragma once
// What the tables of names that dossiers refer to share (the dossier places, KorLieuDossier,
// and actors, KorActeurDossier): a name of 40 characters that the family renames (0x0201: the
// parameter's record, a length byte and the name's bytes, any length, cut to 40; answered
// "found") and a family code that deletes every record (0x0301, one notice per record); what
// names a deleted record loses it by its field's deletion rule. Each table gives its engine and
// the index of its name field:
//   noms_dossier::REQUETES<Moteur, CHAMP_NOM>       the two rows
// The default rows of these tables and of the subjects run on a filled table only while the
// base is converted (`EstConversionDossiersEnCours`). Main thread only.
#include <cstdint>
#include <string_view>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/TableDomaine.h"
#include "netbase/NetBase.h"
#include "netbase/domain/KorCustomNetBase.h"

namespace korvale {

// The current base is being converted (its forced-conversion flag).
inline bool EstConversionDossiersEnCours() {
  const TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base != nullptr && base->EstOperationEnCours(OP_Conversion);
}

namespace noms_dossier {

inline constexpr uint16_t OP_RENOMMER = 0x0201;
inline constexpr size_t CAPACITE_NOM = 40;

using TMoteur = TTableDomaine& (*)();

// The current record's name, cut to 40 characters; false on a duplicate (nothing announced).
template <TMoteur Moteur, int16_t CHAMP_NOM>
bool Renommer(std::string_view nom) {
  return Moteur().ModifierTexte(CHAMP_NOM, nom.substr(0, CAPACITE_NOM), OP_RENOMMER);
}
template <TMoteur Moteur, int16_t CHAMP_NOM>
bool RenommerParIdent(uint32_t ident, std::string_view nom) {
  return Moteur().SurIdent(ident, [nom] { return Renommer<Moteur, CHAMP_NOM>(nom), true; });
}
// The current record; always false (a walk step).
template <TMoteur Moteur>
bool Supprimer() {
  return Moteur().Supprimer();
}
template <TMoteur Moteur>
void SupprimerTous() {
  Moteur().SupprimerTous(Supprimer<Moteur>);
}

template <TMoteur Moteur, int16_t CHAMP_NOM>
inline constexpr TRequeteTable REQUETES[] = {
    {OP_RENOMMER, lu::UN_TEXTE_COMPTE, [](TContexteRequete& r) { return Renommer<Moteur, CHAMP_NOM>(r.Texte(0)), true; },
     TFormeRequete::Parametre},
    {OP_SUPPRIMER_LISTE, {}, SupprimerTousRequete<Supprimer<Moteur>>}};

}  // namespace noms_dossier
}  // namespace korvale
