#pragma once
// The GEP record readers and their helpers (Gep.h runs them). `InstallerLecteursStructureGEP`
// puts the readers of the structure and staff into `LecteursGEP`; the exchanges' start-up runs it.
#include <cstdint>
#include <string>

#include "exchange/bases/DBase.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/objects/Crochets.h"

namespace korvale {

void InstallerLecteursStructureGEP();
// The readers of the families and students.
void InstallerLecteursElevesGEP();
// The readers of the sequences, the calendar and the absences.
void InstallerLecteursCalendrierGEP();
// The readers of the teaching services, assignments and grades.
void InstallerLecteursServicesGEP();
// The assignment of ENCTNO `numero` and ENPPNO `periode` that student `eleve` (record number)
// takes: of a group it belongs to over the school year, or of its class at the year's start.
bool RechercherDevoirEleveGEP(uint32_t eleve, const std::string& numero, const std::string& periode, uint32_t& devoir);
// The base subject of a GEP subject code (through the subjects F_TMT gave) made current; a code
// ending in "O" is tried again without it. False when there is none.
bool RechercherMatiereGEP(std::string code);

// What the student readers ask of the windows.
struct TServicesGEP {
  // Whether the students of a class neither in the base nor in F_DIV are imported (asked once a
  // run by the new-students message window); absent: they are not.
  TCrochetUnique<bool()> ImporterClassesInconnues{"TServicesGEP::ImporterClassesInconnues"};
};
TServicesGEP& ServicesGEP();

// The first given name of a GEP ELEPRE: the text before its first blank (when that blank is not
// the first character), cut to 25.
std::string PremierPrenomGEP(const std::string& prenoms);

// A whole number of at most nine digits written as text; False when the text is not one.
bool LireEntierGEP(const std::string& texte, uint32_t& valeur);
// A text field read from the OEM code page, trimmed of blanks and cut to `longueur`; a missing
// field reads as empty.
std::string LireTexteGEP(TFichierDBase& f, const std::string& champ, size_t longueur);
// The two half-board labels of GEP too long for the base, shortened; any other as it is.
std::string RaccourcirRegimeGEP(const std::string& libelle);
// A teacher from a person of F_IND and the civility of the record; True when created.
bool CreerProfesseurGEP(TFichierDBase& f, const TIndividuGEP& individu);
// The civility, address, postal code, town, telephone and national identifier of an F_IND row
// written over the current teacher.
void EcrireDetailsProfesseurGEP(TFichierDBase& f);
// The country of that code (3) current, created from F_TCDP's countries when the base lacks it.
bool RechercherPaysGEP(const std::string& code);
// The place name of a birth town: "<town> (<last two digits>)" for a department up to "095",
// "<town> (<department>)" for an overseas one (between "970" and "990"), the town alone otherwise.
std::string NomLieuGEP(const std::string& ville, const std::string& departement);
// The place of that town current; an unknown one is created from its name, and for department
// "999" (abroad) the country of code `pays` is created first, named after the town.
bool RechercherLieuGEP(const std::string& ville, const std::string& departement, const std::string& pays);
// A guardian's link code as its link number: "0" 5, "1" 2, "2" 4, anything else 1.
uint8_t DonnerRangLienGEP(const std::string& code);
// A telephone number without its blanks, "-", "/" and ".".
std::string NettoyerTelephoneGEP(const std::string& numero);

}  // namespace korvale
