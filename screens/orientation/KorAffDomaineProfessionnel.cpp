/*
 * Describes the professional domains to two shared mechanisms: the internships' label editor,
 * which gets its texts, usage check and create, rename and delete calls from one constant, and the
 * combo filler, which gets a table and a label reader. The modal choice simply runs that editor on
 * this description.
 */
#include "screens/orientation/KorAffDomaineProfessionnel.h"

#include "domain/orientation/internships/KorDomaineProfessionnel.h"

namespace korvale {

namespace {
// The record's bytes are read in place as a 45-character label record, so this length must change
// together with the 45 given to the list.
std::string LibelleDomaine(const uint8_t* article) {
  return reinterpret_cast<const TArticleLibelle<45>*>(article)->Libelle.Lire();
}
}  // namespace

const TListeLibellesStage ListeDomainesProfessionnels{
    TableDomaineProfessionnel,
    45,
    "KorAffDomaineProfessionnelSelectionnerOuEditerActivite",
    "S\xE9lectionner ou \xE9" "diter une activit\xE9",
    "KorAffDomaineProfessionnelDejaDansListe",
    "Cette activit\xE9 est d\xE9j\xE0 dans la liste.",
    "KorAffDomaineProfessionnelUtiliseDansEntrerpise",
    "Cette activit\xE9 est utilis\xE9" "e par une entreprise : elle ne peut pas \xEAtre supprim\xE9" "e.",
    EstDomaineProfessionnelUtilise,
    [] { return DonnerLibelleDomaineProfessionnel(); },
    [](std::string_view l, uint8_t g, IPtr<IResultatParCode>* r) { return CreerDomaineProfessionnel(l, g, r); },
    [](std::string_view l, uint8_t g, IPtr<IResultatParCode>* r) { return ModifierLibelleDomaineProfessionnel(l, g, r); },
    [](bool f, uint8_t g, IPtr<IResultatParCode>* r) { return SupprimerDomaineProfessionnel(f, g, r); },
};

const TTableEnComboBox TableComboDomaineProfessionnel{TableDomaineProfessionnel, 3, LibelleDomaine};

bool ChoisirDomaineProfessionnel(uint32_t& Domaine) { return ChoisirLibelleStage(ListeDomainesProfessionnels, Domaine); }

}  // namespace korvale
