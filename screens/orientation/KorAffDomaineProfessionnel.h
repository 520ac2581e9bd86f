// KorAffDomaineProfessionnel: the professional domains, shown to the user as the companies'
// activities: their combo filler (an empty item, then every domain in label order) and their
// editor, the internships' label editor (KorAffSujetDeStage) over the domains' row of differences:
// labels of 45 characters, a domain a company has never deleted.
// Texts of the base are Windows-1252. Main thread only.
#pragma once

#include <cstdint>

#include "screens/orientation/KorAffSujetDeStage.h"

namespace korvale {

extern const TListeLibellesStage ListeDomainesProfessionnels;

// The editor in the modal selection-list window; true with the chosen domain after "Valider".
bool ChoisirDomaineProfessionnel(uint32_t& Domaine);

extern const TTableEnComboBox TableComboDomaineProfessionnel;
using TUtilitaireAffichageDomaineProfessionnel = TUtilitaireAffichageTable<TableComboDomaineProfessionnel>;

}  // namespace korvale
