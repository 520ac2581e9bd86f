// The GEP readers of the school structure and staff: subjects, functions and persons, classes,
// groups, regimes and places. Each is a record callback of the dBase reader, installed in
// `LecteursGEP` under its name; each fills the work tables of StructuresGEP.h that later readers
// resolve GEP codes through, and writes the base through the domain's operations (each its own
// order). A row whose lookups fail adds nothing; a creation the base refuses is ignored.
#include "exchange/bases/LecteursGEP.h"

#include "domain/orientation/KorLieu.h"
#include "domain/reference/KorEtablissement.h"
#include "domain/reference/KorLienParente.h"
#include "domain/reference/KorProfession.h"
#include "domain/reference/KorSituation.h"
#include "domain/reference/KorStatutEleve.h"
#include "domain/reference/KorMEF.h"
#include "domain/reference/KorModificationParametresBase.h"
#include "domain/reference/KorPays.h"
#include "domain/reference/KorRegimeEleve.h"
#include "domain/reference/KorRelationGroupeClasse.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorMatiere.h"
#include "domain/structure/KorProfesseur.h"
#include "exchange/bases/Gep.h"
#include "exchange/bases/NomenclaturesNationales.h"
#include "exchange/bases/StructuresGEP.h"
#include "foundation/text/Traduction.h"

namespace korvale {

namespace {

// Makes the work tables on first use, so a reader can run first in a step. The search functions
// further down test TablesGEP() themselves and do without the tables when there are none.
TTablesGEP& TablesLecteursGEP() {
  if (!TablesGEP()) CreerTablesGEP();
  return *TablesGEP();
}

// The school's identity goes into the parameters of the base being built or updated.
bool LireEtablissementCourantGEP(TFichierDBase& f) {
  // The school code goes into the run's state even when the parameters below are left untouched.
  // Returning true after one row sets this reader apart from the others here, which return false.
  TEtatGEP& etat = EtatGEP();
  etat.CodeEtablissementGEP = LireTexteGEP(f, "UAARNE", 8);
  if (etat.OptionsImportGEP & (OGEP_NouveauxEleves | OGEP_MajEleves)) return true;
  // Each entry pairs a parameter code with the field that fills it and the length the text is cut
  // to. An absent field reads as empty, and that empty text is written too.
  const std::pair<uint32_t, std::pair<const char*, size_t>> champs[] = {
      {0x80020001, {"UAADNC", 255}}, {0x8002000a, {"UAARNE", 8}},  {0x80020002, {"UAAADR", 255}},
      {0x80020003, {"UAACPL", 10}},  {0x80020004, {"UAALDS", 30}}, {0x80020007, {"UAATEL", 20}},
      {0x80020005, {"UAALACA", 30}}};
  for (const auto& [code, champ] : champs) ModifierParametreTexte(code, LireTexteGEP(f, champ.first, champ.second));
  return true;
}

// A row is passed over when all three texts are empty; one filled field is enough. Formation and
// speciality are cut to 6 as in LireLiensDivisionsMefsGEP, which searches by that pair.
bool LireMefsGEP(TFichierDBase& f) {
  const std::string formation = LireTexteGEP(f, "MEFLCF", 6), specialite = LireTexteGEP(f, "MEFLCM", 6),
                    libelle = LireTexteGEP(f, "MEFLLF", 255);
  if (!formation.empty() || !specialite.empty() || !libelle.empty()) CreerMEF(formation, specialite, libelle);
  return false;
}

bool LireMatieresGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "MATIMN", 16), libelle = LireTexteGEP(f, "MATILC", 30);
  // The first row of a code wins: emplace refuses a repeated code, so neither its label in the
  // table nor the subject in the base is touched again.
  if (TablesLecteursGEP().Matieres.emplace(code, libelle).second) CreerMatiere(libelle, code, 0, true, 65535);
  return false;
}

bool LireFonctionsGEP(TFichierDBase& f) {
  const std::string numind = LireTexteGEP(f, "NUMIND", 10), fonction = LireTexteGEP(f, "FONCCO", 3);
  // A row without a person number is kept for teaching alone, under the empty key, where
  // LireIndividusGEP finds it for persons who have no number either.
  if (numind.empty() && fonction != "ENS") return false;
  const auto [place, nouveau] = TablesLecteursGEP().Fonctions.emplace(numind, fonction);
  // Teaching takes precedence over whatever function was read first, in either row order: "DIR"
  // then "ENS" ends as "ENS", and so does "ENS" then "DIR". Between two other functions the first
  // stays.
  if (!nouveau && fonction == "ENS") place->second = "ENS";
  return false;
}

bool LireIndividusGEP(TFichierDBase& f) {
  TIndividuGEP individu{LireTexteGEP(f, "AINOMU", 30), LireTexteGEP(f, "AIPREN", 30), LireTexteGEP(f, "NUMIND", 10)};
  bool pris = !individu.NumInd.empty();
  // With this option the name decides instead of the number: a person is taken when no teacher of
  // that name exists, even with an empty NUMIND. The 30 and 16 character cuts match those of
  // CreerProfesseurGEP, so a teacher made from a long name is found again.
  if (EtatGEP().OptionsImportGEP & OGEP_NouveauxProfesseurs)
    pris = !RechercherProfesseurParNom(individu.Nom.substr(0, 30), individu.Prenom.substr(0, 16));
  if (!pris) return false;
  TTablesGEP& tables = TablesLecteursGEP();
  // OrdreIndividus grows only when the map accepts the person, so it holds each number once, in
  // reading order.
  if (tables.Individus.emplace(individu.NumInd, individu).second) tables.OrdreIndividus.push_back(individu.NumInd);
  const auto fonction = tables.Fonctions.find(individu.NumInd);
  // A person known under another function stays in the table but is not made a teacher. One with
  // no function row is treated as a teacher, so the functions have to be read before the persons
  // for this test to exclude anyone.
  if (fonction != tables.Fonctions.end() && fonction->second != "ENS") return false;
  CreerProfesseurGEP(f, individu);
  return false;
}

// Marks persons already in the table and adds none, so it has an effect only after
// LireIndividusGEP has run.
bool LirePersonnelGEP(TFichierDBase& f) {
  const std::string numind = LireTexteGEP(f, "NUMIND", 10);
  const auto individu = TablesLecteursGEP().Individus.find(numind);
  if (!numind.empty() && individu != TablesLecteursGEP().Individus.end()) individu->second.Conserve = true;
  return false;
}

// The current class's principal teacher from the person NUMIND of F_DIV, when known; the person
// is marked kept when asked.
void DefinirProfesseurPrincipalGEP(TFichierDBase& f, bool garder) {
  const std::string numind = LireTexteGEP(f, "NUMIND", 10);
  const auto individu = TablesLecteursGEP().Individus.find(numind);
  if (numind.empty() || individu == TablesLecteursGEP().Individus.end()) return;
  if (garder) individu->second.Conserve = true;
  // The class is taken from the current record, which the caller must have positioned. Its number
  // is noted before the teacher search so that SurReference can apply the change to that class
  // whatever is current by then.
  const uint32_t classe = TableClasse().NumeroCourant();
  if (!RechercherProfesseurParNom(individu->second.Nom.substr(0, 30), individu->second.Prenom.substr(0, 16))) return;
  const uint32_t professeur = TableProfesseur().NumeroCourant();
  if (TableClasse().SurReference(classe, [&] { return ModifierProfesseursPrincipauxClasse(professeur, 0); })) return;
}

bool LireDivisionsGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "DIVCOD", 30);
  // The code is noted before the creation is tried, so a class the base refuses is still listed
  // among the divisions. The principal teacher is set only on a class made here.
  TablesLecteursGEP().Divisions.emplace(code, true);
  if (CreerClasse(code)) DefinirProfesseurPrincipalGEP(f, true);
  return false;
}

// Works on a class already in the base, found by name, and does not mark the teacher's person as
// kept, unlike LireDivisionsGEP.
bool LireProfesseursPrincipauxGEP(TFichierDBase& f) {
  if (PositionnerClasseSurNom(LireTexteGEP(f, "DIVCOD", 30))) DefinirProfesseurPrincipalGEP(f, false);
  return false;
}

bool LireLiensDivisionsMefsGEP(TFichierDBase& f) {
  if (!PositionnerClasseSurNom(LireTexteGEP(f, "DIVCOD", 30))) return false;
  const uint32_t classe = TableClasse().NumeroCourant();
  if (RechercherMEF(LireTexteGEP(f, "MEFLCF", 6), LireTexteGEP(f, "MEFLCM", 6)))
    CreerRelationClasseMEF(classe, TableMEF().NumeroCourant());
  return false;
}

// Both ends must already exist, so groups and classes have to be made before their links. GROCOD
// is cut to 16 as in LireGroupesGEP, so both readers use the same name.
bool LireLiensGroupesDivisionsGEP(TFichierDBase& f) {
  if (!PositionnerGroupeSurNom(LireTexteGEP(f, "GROCOD", 16))) return false;
  const uint32_t groupe = TableGroupe().NumeroCourant();
  if (PositionnerClasseSurNom(LireTexteGEP(f, "DIVCOD", 30)))
    CreerRelationGroupeClasse(TableClasse().NumeroCourant(), groupe);
  return false;
}

bool LireEtablissementsGEP(TFichierDBase& f) {
  const std::string postal = LireTexteGEP(f, "ETOCPL", 10), ville = LireTexteGEP(f, "ETOBDS", 30);
  // Postal code and town share one text: "69001" and "LYON" give "69001 LYON", and without a
  // postal code the town stands alone.
  CreerEtablissement(LireTexteGEP(f, "ETOCOD", 8), LireTexteGEP(f, "ETOSIG", 30), LireTexteGEP(f, "ETONOM", 255),
                     postal.empty() ? ville : postal + " " + ville);
  return false;
}

// Updates teachers found by name and creates none. A number is required here whatever the options,
// and a person with no function row passes as a teacher, as in LireIndividusGEP.
bool LireIndividusMAJGEP(TFichierDBase& f) {
  const std::string nom = LireTexteGEP(f, "AINOMU", 30), prenom = LireTexteGEP(f, "AIPREN", 30),
                    numind = LireTexteGEP(f, "NUMIND", 10);
  if (numind.empty()) return false;
  const auto fonction = TablesLecteursGEP().Fonctions.find(numind);
  if (fonction != TablesLecteursGEP().Fonctions.end() && fonction->second != "ENS") return false;
  if (RechercherProfesseurParNom(nom.substr(0, 30), prenom.substr(0, 16))) EcrireDetailsProfesseurGEP(f);
  return false;
}

bool LireGroupesGEP(TFichierDBase& f) {
  const std::string code = LireTexteGEP(f, "GROCOD", 16);
  TablesLecteursGEP().Groupes.emplace(code, true);
  CreerGroupe(code);
  return false;
}

// The four kinds of F_TABN and their national nomenclatures.
const std::pair<const char*, TNomenclatureNationale> kNomenclaturesGEP[] = {
    {"PC", TNomenclatureNationale::LienParente},
    {"CS", TNomenclatureNationale::Profession},
    {"SE", TNomenclatureNationale::StatutEleve},
    {"RG", TNomenclatureNationale::RegimeEleve},
};

bool LireNomenclaturesGEP(TFichierDBase& f) {
  const std::string nature = LireTexteGEP(f, "TABNAT", 2), code = LireTexteGEP(f, "TABCOD", 2);
  for (const auto& [natureGEP, genre] : kNomenclaturesGEP) {
    if (nature != natureGEP) continue;
    std::string libelle = LireTexteGEP(f, "TABLIL", 255);
    // The label is shortened before the search, so the entry is both looked up and created under
    // its short form.
    if (nature == "RG") libelle = RaccourcirRegimeGEP(libelle);
    const uint32_t numero = TrouverOuCreerNomenclature(genre, libelle, {}, code);
    if (numero == 0) return false;
    const TNomenclatureNationaleDecrite& n = NomenclatureNationale(genre);
    // The setters take no record number: they act on the entry that TrouverOuCreerNomenclature has
    // just found or made, so nothing may move the current record in between. ModifierCourt is
    // tested because a kind may have no short label.
    n.ModifierCode(code);
    if (n.ModifierCourt) n.ModifierCourt(LireTexteGEP(f, "TABLIC", 10));
    TablesLecteursGEP().Nomenclatures[{nature, code}] = {numero};
  }
  return false;
}

bool LireSituationsGEP(TFichierDBase& f) {
  const std::string libelle = LireTexteGEP(f, "SIT_LIB40", 40), court = LireTexteGEP(f, "SIT_LIB4", 10);
  const uint32_t numero = TrouverOuCreerNomenclature(TNomenclatureNationale::Situation, libelle, court);
  if (numero == 0) return false;
  const std::string code = LireTexteGEP(f, "SIT_COD", 1);
  ModifierCodeSconetSituation(code);
  // Assignment, not emplace: when a code comes twice, the later row's situation is the one kept.
  TablesLecteursGEP().Situations[code] = numero;
  return false;
}

bool LireLieuxGEP(TFichierDBase& f) {
  std::string nature = LireTexteGEP(f, "CDPNAT", 1);
  const std::string pays = LireTexteGEP(f, "CDPCOP", 3), departement = LireTexteGEP(f, "CDPDPT", 3),
                    libelle = LireTexteGEP(f, "CDPLIB", 30);
  TTablesGEP& tables = TablesLecteursGEP();
  // Places are keyed by their name cut to 30 characters, the same cut RechercherLieuGEP applies
  // before looking here. A repeated name keeps its first entry.
  const auto lieu = [&](const std::string& nom) { tables.Lieux.emplace(nom.substr(0, 30), TLieuGEP{nom.substr(0, 30)}); };
  if (nature == "C") {
    lieu(libelle + " (" + departement.substr(1, 2) + ")");
  } else if (nature == "D") {
    // Codes are compared as text: "971" to "989" become places of their own, while the others are
    // department labels keyed by their last two characters, "069" giving "69".
    if (departement > "970" && departement < "990")
      lieu(libelle);
    else
      tables.Departements[departement.substr(1, 2)] = libelle;
  } else if (nature == "P") {
    // The one label serves as both name and nationality, and the country is also noted as a place.
    tables.Pays[pays] = {pays, libelle, libelle};
    lieu(libelle);
  }
  return false;
}

}  // namespace

// Blanks are trimmed before the cut, so leading ones do not use up the length: "  ABCDE " at 4
// gives "ABCD". An absent field and a blank one both give an empty text, which callers cannot tell
// apart.
std::string LireTexteGEP(TFichierDBase& f, const std::string& champ, size_t longueur) {
  std::string texte;
  if (ExisteChampDBase(f, champ)) LireChampDBaseEnChaine(f, champ, texte, true);
  const size_t debut = texte.find_first_not_of(' ');
  if (debut == std::string::npos) return {};
  texte = texte.substr(debut, texte.find_last_not_of(' ') - debut + 1);
  return texte.substr(0, longueur);
}

// The match is exact, on labels already cut at 35 characters; the replacements are 30 long. Other
// labels pass unchanged.
std::string RaccourcirRegimeGEP(const std::string& libelle) {
  if (libelle == "DEMI-PENSIONNAIRE DANS L'ETABLISSEM") return "DEMI-PENSIONNAIRE DANS L'ETAB.";
  if (libelle == "DEMI-PENSIONNAIRE HORS L'ETABLISSEM") return "DEMI-PENSIONNAIRE HORS L'ETAB.";
  return libelle;
}

// Joins the non-empty parts with single blanks. A street number of "0000" counts as none: "0000",
// "RUE", "DU LAC" give "RUE DU LAC".
std::string AdresseProfesseurGEP(TFichierDBase& f) {
  std::string adresse;
  for (const char* champ : {"AIADNO", "AIADNV", "AIADDV"}) {
    const std::string partie = LireTexteGEP(f, champ, 255);
    if (!partie.empty() && !(std::string_view(champ) == "AIADNO" && partie == "0000")) adresse += partie + " ";
  }
  if (!adresse.empty()) adresse.pop_back();
  return adresse;
}

// Writes to the current teacher, so a successful search or creation must come just before. Empty
// fields are passed on as well.
void EcrireDetailsProfesseurGEP(TFichierDBase& f) {
  const std::string civilite = LireTexteGEP(f, "AICIVI", 2);
  // The field is cut to two characters, so "MME" arrives as "MM" and gives 4, and "MLE" arrives as
  // "ML" and gives 3. An unknown or empty title gives 0.
  ModifierCiviliteProfesseur(civilite == "M." ? 2 : civilite == "ML" ? 3 : civilite == "MM" ? 4 : 0);
  ModifierAdresseProfesseur(1, AdresseProfesseurGEP(f));
  ModifierAdresseProfesseur(2, LireTexteGEP(f, "AIADCO", 255));
  ModifierCodePostalProfesseur(LireTexteGEP(f, "AIADCP", 255));
  ModifierVilleProfesseur(LireTexteGEP(f, "AIADBD", 255));
  ModifierTelephoneFixeProfesseur(LireTexteGEP(f, "AITELE", 255));
  ModifierNumenProfesseur(LireTexteGEP(f, "INDNNI", 255));
}

bool CreerProfesseurGEP(TFichierDBase& f, const TIndividuGEP& individu) {
  if (!CreerProfesseur(individu.Nom.substr(0, 30), individu.Prenom.substr(0, 16))) return false;
  EcrireDetailsProfesseurGEP(f);
  return true;
}

// Searches the base first, then creates the country from what LireLieuxGEP noted. The walk only
// records the identifier; positioning waits until it is over. Without work tables, a code unknown
// to the base gives False.
bool RechercherPaysGEP(const std::string& code) {
  const std::string cherche = code.substr(0, 3);
  uint32_t ident = 0;
  TablePays().Parcourir([&] {
    if (reinterpret_cast<const TArticlePays*>(TablePays().Article())->Code.Lire() != cherche) return false;
    ident = TablePays().IdentCourant();
    return true;
  });
  if (ident != 0) return PositionnerPaysSurNumero(ident);
  if (!TablesGEP()) return false;
  const auto pays = TablesGEP()->Pays.find(cherche);
  return pays != TablesGEP()->Pays.end() && CreerPays(pays->second.Code, pays->second.Nom, pays->second.Nationalite);
}

// Text comparison again: "LYON" with "069" gives "LYON (69)", and "02A" also sorts below "095" and
// gives "(2A)". Overseas codes keep three characters, as in "(974)". The min keeps substr from
// throwing on an empty code.
std::string NomLieuGEP(const std::string& ville, const std::string& departement) {
  if (departement <= "095") return ville + " (" + departement.substr(std::min<size_t>(1, departement.size()), 2) + ")";
  if (departement > "970" && departement < "990") return ville + " (" + departement + ")";
  return ville;
}

// Tries the base, then the places noted from GEP, then the department code alone, so a town GEP
// did not list is still created when its code is in a known range.
bool RechercherLieuGEP(const std::string& ville, const std::string& departement, const std::string& pays) {
  const std::string nom = NomLieuGEP(ville, departement).substr(0, 30);
  if (RechercherLieuParNom(nom)) return true;
  if (TablesGEP() && TablesGEP()->Lieux.count(nom)) return CreerLieu(0, 0, nom);
  if (departement <= "095" || (departement > "970" && departement < "990")) return CreerLieu(0, 0, nom);
  if (departement != "999") return false;
  // For "999" the town text names the country as well as the place. The result is ignored, so a
  // refused country does not prevent the place from being found or made.
  CreerPays(pays.substr(0, 3), ville.substr(0, 30), ville.substr(0, 30));
  return RechercherLieuParNom(ville.substr(0, 30)) || CreerLieu(0, 0, ville.substr(0, 30));
}

uint8_t DonnerRangLienGEP(const std::string& code) {
  if (code == "0") return 5;
  if (code == "1") return 2;
  if (code == "2") return 4;
  return 1;
}

// Drops only these four separators: "01.02-03 04" gives "01020304", while a "+" or a bracket
// stays.
std::string NettoyerTelephoneGEP(const std::string& numero) {
  std::string net;
  for (char c : numero)
    if (c != ' ' && c != '-' && c != '/' && c != '.') net += c;
  return net;
}

// The keys are the names under which readers are looked up, so renaming a function must leave its
// key alone unless the lookups change too. Calling this twice just assigns the same entries again.
void InstallerLecteursStructureGEP() {
  auto& lecteurs = LecteursGEP();
  lecteurs["LireEtablissementCourantGEP"] = LireEtablissementCourantGEP;
  lecteurs["LireMefsGEP"] = LireMefsGEP;
  lecteurs["LireProfesseursPrincipauxGEP"] = LireProfesseursPrincipauxGEP;
  lecteurs["LireLiensDivisionsMefsGEP"] = LireLiensDivisionsMefsGEP;
  lecteurs["LireLiensGroupesDivisionsGEP"] = LireLiensGroupesDivisionsGEP;
  lecteurs["LireEtablissementsGEP"] = LireEtablissementsGEP;
  lecteurs["LireIndividusMAJGEP"] = LireIndividusMAJGEP;
  lecteurs["LireMatieresGEP"] = LireMatieresGEP;
  lecteurs["LireFonctionsGEP"] = LireFonctionsGEP;
  lecteurs["LireIndividusGEP"] = LireIndividusGEP;
  lecteurs["LirePersonnelGEP"] = LirePersonnelGEP;
  lecteurs["LireDivisionsGEP"] = LireDivisionsGEP;
  lecteurs["LireGroupesGEP"] = LireGroupesGEP;
  lecteurs["LireNomenclaturesGEP"] = LireNomenclaturesGEP;
  lecteurs["LireSituationsGEP"] = LireSituationsGEP;
  lecteurs["LireLieuxGEP"] = LireLieuxGEP;
}

}  // namespace korvale
