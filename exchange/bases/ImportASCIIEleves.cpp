// The text importers of students: one student a line (identity, schooling, coordinates,
// logins, up to two guardians, three contacts, twelve options), or a student's groups only.
// A line updates a student of the base, creates one, or, when another student of the base may be
// the same person, is parked in the incoming tables of the student correspondence so that the
// user decides at the end of the run. Class and group changes of known students are recorded
// for the class-change window, never applied at once. Nothing is written while previewed;
// logins and passwords are coded at once.
#include <algorithm>
#include <cmath>
#include <map>

#include "domain/grades/KorDevoir.h"
#include "domain/grades/KorNoteDEleve.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorRelationClasseEleve.h"
#include "domain/reference/KorRelationGroupeEleve.h"
#include "domain/reference/KorRelationMatiereEleve.h"
#include "domain/reference/KorTelephoneEleve.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorGroupe.h"
#include "domain/structure/KorEleveCreation.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveScolarite.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "exchange/bases/ChangementsClasse.h"
#include "exchange/bases/CorrespondanceEleves.h"
#include "exchange/bases/ImportExportChampsStd.h"
#include "exchange/bases/ImportationASCII.h"
#include "foundation/system/DateHeure.h"
#include "foundation/text/FormatTexte.h"
#include "foundation/text/ComparaisonChaines.h"
#include "domain/reference/UtilitaireTelephone.h"
#include "users/Login.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

using G = TGenreChampASCII;

// The key is written by DeclarerSeparateur and read back by AppliquerSeparateur; both must use the
// same text, or the run falls back on the default space.
constexpr const char* kParametreSeparateurGroupe = "SEPARATEURGROUPE";

// Today as a whole day, without the time, so that it compares exactly with dates that carry no
// time: a birth date equal to today is then refused by Naissance whatever the hour.
double AujourdhuiEntier() { return JourEntier(MaintenantCalendrier()); }

// Today when it lies within the school year, else the year's first day.
double DateReference() {
  // Both ends of the year count as inside it. The first day is the answer on either side of the
  // year, so a run made after the last day also works on the first day, not on the last.
  const TParametresBase& p = ParametresBase();
  const double aujourdhui = AujourdhuiEntier();
  return aujourdhui >= p.DebutAnneeScolaire && aujourdhui <= p.FinAnneeScolaire ? aujourdhui : p.DebutAnneeScolaire;
}

// What the two student importers share: the group-list separator setting and the two group
// membership operations, on the current student.
class TImportASCIICustomEleve : public TImportationASCII {
 public:
  // Memberships of the current student for the school year, one creation counted each.
  void AjouterGroupesEleve(const std::vector<uint32_t>& groupes) {
    // The range starts on the year's first day and ends 364 days later: a year starting on 1
    // September 2024 gives a membership up to 31 August 2025. This writes at once, so it serves
    // students created by the line; known ones go through MettreAJourGroupesEleve.
    const uint32_t eleve = TableEleve().NumeroCourant();
    const double debut = ParametresBase().DebutAnneeScolaire;
    // A group number that is no longer in the table is passed over, and only a membership really
    // created adds one to the count.
    for (const uint32_t groupe : groupes)
      if (TableGroupe().Existe(groupe) && CreerRelationGroupeEleve(groupe, eleve, debut, debut + 364))
        CompterCreation(TexteCleImport("KorImportASCIIGroupeEleve"), 1);
  }

  // The groups the current student joins and leaves at `date`, recorded for the class-change
  // window.
  void MettreAJourGroupesEleve(std::vector<uint32_t> aJoindre, double date) {
    // Compares the groups at the date with the wanted ones and records both differences. With
    // current groups 3 and 5 and a wanted list of 5 and 8, the student joins 8, leaves 3, and 5 is
    // not mentioned. An empty wanted list would make him leave every group he has, so the callers
    // come here only when the line fills in GROUPE.
    std::vector<uint32_t> actuels;
    ParcourirGroupesDeEleve(TableEleve().NumeroCourant(), true, date, date, [&] {
      actuels.push_back(RelationGroupeEleveCourante().Groupe);
      return false;
    });
    // std::set_difference needs both ranges in ascending order. The wanted list is not sorted
    // here: it must arrive sorted, as Groupes returns it.
    std::sort(actuels.begin(), actuels.end());
    std::vector<uint32_t> joindre, quitter;
    std::set_difference(aJoindre.begin(), aJoindre.end(), actuels.begin(), actuels.end(), std::back_inserter(joindre));
    std::set_difference(actuels.begin(), actuels.end(), aJoindre.begin(), aJoindre.end(), std::back_inserter(quitter));
    // A student whose groups already agree with the line records nothing, so he adds no row to the
    // class-change window.
    if (!joindre.empty() || !quitter.empty()) EnregistrerChangementsGroupesEleve(joindre, {}, quitter);
  }

 protected:
  // Called while the fields are declared, so the setting exists with its default, a space, before
  // AvantImport reads it.
  void DeclarerSeparateur() { Parametres.Remplacer(kParametreSeparateurGroupe, CreerValeurPropChaine(" ")); }

  // The run's `GROUPE` separator is the first character of the setting.
  void AppliquerSeparateur() {
    // An empty setting leaves the field with the separator it already has, since there is no first
    // character to take. The cast also covers a GROUPE field that is absent or is not a list.
    const std::string separateur = Parametres.DonnerChaine(kParametreSeparateurGroupe, " ");
    if (auto* liste = dynamic_cast<TChampStringListe*>(TrouverChamp("GROUPE")); liste != nullptr && !separateur.empty())
      liste->Separateur = separateur[0];
  }

  // The line's groups, resolved (created when missing), sorted without duplicates.
  std::vector<uint32_t> Groupes() {
    // The order matters to MettreAJourGroupesEleve. Duplicates matter too: if the line named group
    // 5 twice and the student already had it once, std::set_difference would leave one 5 over and
    // record a join for a group he is in.
    std::vector<uint32_t> groupes;
    const auto* liste = dynamic_cast<const TChampStringListe*>(TrouverChamp("GROUPE"));
    if (liste == nullptr) return groupes;
    // A name that gives no group number is dropped and the line goes on with the others.
    for (const std::string& nom : liste->Elements)
      if (const uint32_t groupe = TrouverOuCreer(rGroupe, {{nom}}, 0); groupe != 0) groupes.push_back(groupe);
    std::sort(groupes.begin(), groupes.end());
    // std::unique removes only neighbouring equals, which is why the sort comes first.
    groupes.erase(std::unique(groupes.begin(), groupes.end()), groupes.end());
    return groupes;
  }

  // A birth date not strictly before today is no date.
  static double Naissance(double date) { return date < AujourdhuiEntier() ? date : 0; }

  // A preview creates no table, and for that reason FermerTablesChangements tests the pointer
  // before it counts the rows.
  void OuvrirTablesChangements() {
    if (!EnSimulation) CreerTablesChangementsClasse();
  }
  // The window works on the recorded rows, so it is shown before the tables are destroyed. A run
  // that recorded no change shows no window, but its tables are destroyed all the same.
  void FermerTablesChangements() {
    if (TableChangementsClasseEleves() != nullptr && DonnerNombreArticlesXi(TableChangementsClasseEleves()) > 0)
      AfficherChangementsClasse(false, 2, true);
    DetruireTablesChangementsClasse();
  }
};

// --- Student groups ---

const TDescriptionChampASCII CHAMPS_GROUPE_ELEVE[] = {
    {"NOMELEVE", G::Chaine, true, 25, "KorImportExportEleveNom"},
    {"PRENOMELEVE", G::Chaine, true, 25, "KorImportExportElevePrenom", "KorImportExportPrenomsStd"},
    {"DATENAISELEVE", G::DatePassee, true, -1, "KorImportExportNaisEleve", "KorImportExportNaissanceStd"},
    {"GROUPE", G::Liste, true, 16, "KorImportExportGroupesEleve"},
};

// Each line names one student and his groups. The student is looked up, or created when the base
// has no exact match; the groups of a student already in the base become recorded changes, which
// TerminerImport shows through FermerTablesChangements.
class TImportASCIIGroupeEleve : public TImportASCIICustomEleve {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_GROUPE_ELEVE);
    DeclarerSeparateur();
    LibelleDonnees = TexteCleImport("KorImportASCIIGroupeEleve");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportGroupeEleve"); }
  // The base class prepares the run first, then the separator is set on the list field before any
  // line is split with it, and the change tables are open before the first line can record into
  // them.
  void AvantImport() override {
    TImportationASCII::AvantImport();
    AppliquerSeparateur();
    OuvrirTablesChangements();
  }
  void TerminerImport(TCorrespondanceImport& correspondance) override {
    FermerTablesChangements();
    TImportationASCII::TerminerImport(correspondance);
  }

  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    // Nothing below may run in a preview: creating the student, resolving the groups and recording
    // changes all write.
    if (EnSimulation) return;
    const std::string nom = ValeurChaine("NOMELEVE"), prenom = ValeurChaine("PRENOMELEVE");
    const double naissance = Naissance(ValeurDate("DATENAISELEVE"));
    // The search leaves the student it found as the current one, and the rest of the method works
    // on that position. It is not enough by itself: the names and the birth date are compared
    // again before the student is accepted.
    bool existe = RechercherEleveParIdentite(nom, prenom, naissance);
    if (existe) {
      const TArticleEleve& e = EleveCourant();
      // A line without a usable birth date accepts the student whatever his own date is; a line
      // with one requires the same day, so a namesake born on another day leads to a new student
      // instead of a changed one.
      existe = !SontLibellesDifferents(e.Nom.Lire(), nom) && !SontLibellesDifferents(e.Prenom.Lire(), prenom) &&
               (naissance == 0 || naissance == e.DateNaissance);
    }
    if (!existe) {
      // The student is created without a class, as the line has no class field. When creation
      // fails the line is dropped, before anything is counted.
      if (!CreerEleve(nom, prenom, 0, naissance)) return;
      CompterCreation(TexteCleImport("KorImportASCIIEleve"), 1);
    }
    const double reference = DateReference();
    // Groups are handled only for a student who has a class on the day after the reference date,
    // and only when the line gives some. A line with an empty GROUPE thus leaves the memberships
    // as they are.
    if (DonnerClasseDeEleveALaDate(TableEleve().NumeroCourant(), reference + 1) == 0 || !EstRenseigne("GROUPE")) return;
    // The number is taken before the groups are resolved, and the block below is run on it,
    // because the group operations act on whichever student is current.
    const uint32_t eleve = TableEleve().NumeroCourant();
    const std::vector<uint32_t> groupes = Groupes();
    TableEleve().SurReference(eleve, [&] {
      if (existe) {
        MettreAJourGroupesEleve(groupes, reference);
        CompterModification(LibelleDonnees, 1);
      } else {
        AjouterGroupesEleve(groupes);
        CompterCreation(LibelleDonnees, 1);
      }
      return true;
    });
  }
};

// --- Students ---

// The fields of a guardian set, `%` standing for its digit.
struct TChampResponsable {
  const char* Nom;
  G Genre;
  bool Obligatoire;
  int32_t Longueur;
  const char* CleLibelle;
  const char* CleTitre;
  const char* CleTitre2 = nullptr;  // the second set's, when not the first's with its digit
};
// A single table serves both guardian sets, so a new field is added once. Only the name is
// mandatory within a set, and RemplirResponsables takes a set into account only when that name is
// given. The city needs its third key because replacing the digit would give
// KorImportExportResp2VilleEleveStd, while the key used for the second set is
// KorImportExportResp2VilleStd.
const TChampResponsable CHAMPS_RESPONSABLE[] = {
    {"RESP%CIV", G::Chaine, false, 20, "KorImportExportCiviliteProfesseur", "KorImportExportCivResp%Std"},
    {"RESP%NOM", G::Chaine, true, 25, "KorImportExportNomProfesseur", "KorImportExportNomResp%Std"},
    {"RESP%PRENOM", G::Chaine, false, 25, "KorImportExportPrenomProfesseur", "KorImportExportResp%PrenomStd"},
    {"RESP%AD1", G::Chaine, false, 32, "KorImportExportAdresse1Std", "KorImportExportResp%Adresse1Std"},
    {"RESP%AD2", G::Chaine, false, 32, "KorImportExportAdresse2Std", "KorImportExportResp%Adresse2Std"},
    {"RESP%AD3", G::Chaine, false, 32, "KorImportExportAdresse3Std", "KorImportExportResp%Adresse3Std"},
    {"RESP%AD4", G::Chaine, false, 32, "KorImportExportAdresse4Std", "KorImportExportResp%Adresse4Std"},
    {"RESP%CP", G::Chaine, false, 10, "KorImportExportCodePostalStd", "KorImportExportCPResp%Std"},
    {"RESP%VILLE", G::Chaine, false, 30, "KorImportExportVille", "KorImportExportResp%VilleEleveStd",
     "KorImportExportResp2VilleStd"},
    {"RESP%PAYS", G::Chaine, false, 30, "KorImportExportPays", "KorImportExportResp%PaysStd"},
    {"RESP%EMAIL", G::Chaine, false, 50, "KorImportExportEMailProfesseur", "KorImportExportResp%EMailStd"},
    {"RESP%FIXE", G::Telephone, false, 20, "KorImportExportFixe", "KorImportExportResp%FixeStd"},
    {"RESP%INDPORT", G::Telephone, false, 20, "KorImportExportIndicatif", "KorImportExportResp%IndicatifStd"},
    {"RESP%PORTABLE", G::Telephone, false, 20, "KorImportExportPortable", "KorImportExportResp%PortableStd"},
    {"RESP%BUREAU", G::Telephone, false, 20, "KorImportExportBureau", "KorImportExportResp%BureauStd"},
    {"RESP%SITUATION", G::Chaine, false, 40, "KorImportExportSituation", "KorImportExportResp%SituationStd"},
    {"RESP%PROFESSION", G::Chaine, false, 40, "KorImportExportCategSociale", "KorImportExportResp%ProfessionStd"},
    {"RESP%LOGIN", G::Identifiant, false, 32, "KorImportExportLoginStd", "KorImportExportResp%LoginStd"},
    {"RESP%LOGINENT", G::Identifiant, false, 32, "KorImportExportIdentifiantENTStd", "KorImportExportResp%LoginENTStd"},
    {"RESP%MDP", G::MotDePasse, false, 12, "KorImportExportMotdePasseStd", "KorImportExportResp%MDPStd"},
};

// Every percent sign becomes the digit: RESP%NOM with 2 gives RESP2NOM. The number must lie
// between 0 and 9, as a single character is written.
std::string AvecChiffre(const char* modele, int32_t chiffre) {
  std::string texte = modele;
  for (char& c : texte)
    if (c == '%') c = static_cast<char>('0' + chiffre);
  return texte;
}

// The set ANNEEENCOURS comes after the fields it groups and lists them by name. Those names must
// stay equal to the ones in the rows above and to the ones RemplirIdentite joins to the set's
// name, or the values are not reached.
const TDescriptionChampASCII CHAMPS_ELEVE_IDENTITE[] = {
    {"NOM", G::Chaine, true, 25, "KorImportExportEleveNom"},
    {"PRENOM", G::Chaine, false, 25, "KorImportExportElevePrenom", "KorImportExportPrenomStd"},
    {"PRENOM2", G::Chaine, false, 25, "KorImportExportPrenom2Eleve", "KorImportExportPrenom2Std"},
    {"PRENOM3", G::Chaine, false, 25, "KorImportExportPrenom3Eleve", "KorImportExportPrenom3Std"},
    {"DATENAISS", G::DatePassee, false, -1, "KorImportExportNaisEleve", "KorImportExportDateNaissEleveStd"},
    {"CLASSE", G::Chaine, false, 30, "KorImportExportClasseEleve"},
    {"GROUPE", G::Liste, false, 16, "KorImportExportGroupesEleve"},
    {"SEXE", G::Sexe, false, -1, "KorImportExportSexeEleve"},
    {"LIEUNAISS", G::Chaine, false, 30, "KorImportExportLieuEleve", "KorImportExportLieuEleveStd"},
    {"NATIONALITE", G::Chaine, false, 30, "KorImportExportNationaliteEleve", "KorImportExportNationaliteEleveStd"},
    {"NNA", G::Chaine, false, 13, "KorImportExportNNEleve", "KorImportExportNNEleveStd"},
    {"DATEENTREE", G::DatePassee, false, -1, "KorImportExportEntreeEleve", "KorImportExportEntreeEleveStd"},
    {"DATESORTIE", G::DatePassee, false, -1, "KorImportExportSortieEleve", "KorImportExportSortieEleveStd"},
    {"DERNIERETAB", G::Chaine, false, 30, "KorImportExportDernierEtabEleve", "KorImportExportDernierEtabEleveStd"},
    {"REDOUBLANT", G::Booleen, false, -1, "KorImportExportRedoubleEleve", "KorImportExportRedoubleEleveStd"},
    {"FORMATION", G::Chaine, false, 40, "KorImportExportFormationeleve"},
    {"REGIME", G::Chaine, false, 50, "KorImportExportQualiteEleve", "KorImportExportQualiteEleveStd"},
    {"STATUT", G::Chaine, false, 40, "KorImportExportStatutEleve"},
    {"B2I", G::NiveauB2I, false, -1, "EcnExtractionEleveB2I"},
    {"ASSR", G::NiveauASSR, false, -1, "EcnExtractionEleveASSR"},
    {"AFPS", G::Booleen, false, -1, "KorImportExportAFPSEleve"},
    {"ANNEEENCOURS", G::Ensemble, false, -1, "KorImportASCIIDATAAnneeEnCours", nullptr, vaTous, nullptr,
     "REDOUBLANT,FORMATION,REGIME,STATUT,B2I,ASSR,AFPS"},
};

// Declared after the twelve options. The set names, COORDONNES included, are spelled the same way
// in RemplirIdentite and must change together with it. The fields for last year have names of
// their own, so they can stand beside this year's FORMATION and CLASSE.
const TDescriptionChampASCII CHAMPS_ELEVE_SUITE[] = {
    {"EMAIL", G::Chaine, false, 50, "KorImportExportEmailEleve", "KorImportExportEmailStd"},
    {"ADRESSE1", G::Chaine, false, 32, "KorImportExportAdresse1Eleve", "KorImportExportAdresse1Std"},
    {"ADRESSE2", G::Chaine, false, 32, "KorImportExportAdresse2Eleve", "KorImportExportAdresse2Std"},
    {"ADRESSE3", G::Chaine, false, 32, "KorImportExportAdresse3Eleve", "KorImportExportAdresse3Std"},
    {"ADRESSE4", G::Chaine, false, 32, "KorImportExportAdresse4Eleve", "KorImportExportAdresse4Std"},
    {"CCP", G::Chaine, false, 10, "KorImportExportCodePostalEleve", "KorImportExportCodePostalStd"},
    {"VILLE", G::Chaine, false, 32, "KorImportExportVilleEleve"},
    {"PAYS", G::Chaine, false, 30, "KorImportExportPaysEleve"},
    {"PORTABLE", G::Telephone, false, 20, "KorImportExportTelPortEleve", "KorImportExportPortable"},
    {"COORDONNES", G::Ensemble, false, -1, "KorImportASCIIDATACoordonneesEleve", nullptr, vaTous, nullptr,
     "EMAIL,ADRESSE1,ADRESSE2,ADRESSE3,ADRESSE4,CCP,VILLE,PAYS,PORTABLE"},
    {"IDENTIFIANT", G::Identifiant, false, 32, "KorImportExportLoginStd"},
    {"IDENTIFIANTENT", G::Identifiant, false, 32, "KorImportExportIdentifiantENTProfesseur",
     "KorImportExportIdentifiantENTStd", vaTous, nullptr, nullptr, true},
    {"MDP", G::MotDePasse, false, 12, "KorImportExportMotdePasseStd"},
    {"DERNFORMATION", G::Chaine, false, 40, "KorImportExportFormationeleve", "KorImportExportDerForEleveStd"},
    {"ETABPRECEDENT", G::Chaine, false, 30, "Etablissement", "KorImportExportDernierEtabEleve"},
    {"DERNCLASSE", G::Chaine, false, 30, "KorImportExportClasseEleve", "KorImportExportDerClasseEleveStd"},
    {"ANNEEPREC", G::Ensemble, false, -1, "KorImportASCIIDATAAnneePrecedente", nullptr, vaTous, nullptr,
     "DERNFORMATION,ETABPRECEDENT,DERNCLASSE"},
};

// Both counts drive the declaration loops as well as the import loops, so a changed value declares
// and reads the same fields.
constexpr int32_t NOMBRE_OPTIONS = 12, NOMBRE_CONTACTS = 3;

// Used both to declare and to read the field, so the two names cannot drift apart: 3 gives
// OPTION3.
std::string Option(int32_t n) { return "OPTION" + std::to_string(n); }

// ImporterLigne settles whether the student is known, new or doubtful, and passes the record
// through helpers that either write to the base or fill the incoming tables. Many of them act on
// the current student of TableEleve, so callers place it first with SurReference. Guardians of
// doubtful students wait in responsablesEntrants_ until TerminerImport opens the correspondence
// window and CompleterLigne is called for them.
class TImportASCIIEleve : public TImportASCIICustomEleve {
 public:
  void DeclarerChamps() override {
    DeclarerChampsDecrits(CHAMPS_ELEVE_IDENTITE);
    for (int32_t n = 1; n <= NOMBRE_OPTIONS; ++n) {
      const std::string libelle = FormaterTexte(TexteCleImport("KorImportASCIIDATAOptionX"), {n});
      AjouterChaine(Option(n), false, "", libelle, 30, true);
    }
    DeclarerChampsDecrits(CHAMPS_ELEVE_SUITE);
    for (int32_t chiffre = 1; chiffre <= 2; ++chiffre) {
      std::vector<std::string> membres;
      for (const TChampResponsable& c : CHAMPS_RESPONSABLE) {
        const std::string nom = AvecChiffre(c.Nom, chiffre);
        const std::string titre = chiffre == 2 && c.CleTitre2 != nullptr ? c.CleTitre2 : AvecChiffre(c.CleTitre, chiffre);
        // The description holds bare pointers into nom and titre, which last only for this turn of
        // the loop. It is therefore declared at once; gathering the descriptions for one later
        // call would leave the pointers dangling.
        const TDescriptionChampASCII champ{nom.c_str(), c.Genre, c.Obligatoire, c.Longueur, c.CleLibelle, titre.c_str()};
        DeclarerChampsDecrits(std::span(&champ, 1));
        membres.push_back(nom);
      }
      AjouterEnsemble("RESPONSABLE" + std::to_string(chiffre),
                      TexteCleImport(chiffre == 1 ? "KorImportASCIIDATAResponsable1" : "KorImportASCIIDATAResponsable2"),
                      membres, false);
    }
    // The field names built here, such as CONTACT2NOM, CONTACT2PERSO and CONTACT2PROF under the
    // set CONTACT2, are rebuilt in the same way by ImporterContact.
    for (int32_t n = 1; n <= NOMBRE_CONTACTS; ++n) {
      const std::string c = "CONTACT" + std::to_string(n);
      AjouterChaine(c + "NOM", false, TexteCleImport(("KorImportExport" + c + "NomStd").c_str()),
                    TexteCleImport("KorImportExportNomProfesseur"), 45, true);
      AjouterTelephone(c + "PERSO", false, TexteCleImport(("KorImportExportTelPerso" + c + "Std").c_str()),
                       TexteCleImport("KorImportASCIIDataTelPerso"), 20, true);
      AjouterTelephone(c + "PROF", false, TexteCleImport(("KorImportExportTelProf" + c + "Std").c_str()),
                       TexteCleImport("KorImportASCIIDataTelPro"), 20, true);
      AjouterEnsemble(c, TexteCleImport(("KorImportASCIIDATA" + std::string("Contact") + std::to_string(n)).c_str()),
                      {c + "NOM", c + "PERSO", c + "PROF"}, false);
    }
    DeclarerSeparateur();
    LibelleDonnees = TexteCleImport("KorImportASCIIEleve");
  }
  std::string DonnerLibelleType() const override { return TexteCleImport("KorImportExportEleve"); }

  // The installed callback captures this object. Withdrawing it here as well as in TerminerImport
  // keeps the service from calling a destroyed importer when a run stops before its end.
  ~TImportASCIIEleve() override { ServicesCorrespondanceEleves().CompleterLigne.Retirer(kUnite); }

  void AvantImport() override {
    TImportationASCII::AvantImport();
    AppliquerSeparateur();
    // Incoming student numbers are the keys of this map, so entries left from an earlier run could
    // be taken for the guardians of a new line.
    responsablesEntrants_.clear();
    if (!EnSimulation) {
      CreerTableElevesARapprocher();
      ServicesCorrespondanceEleves().CompleterLigne.Installer(
          kUnite, [this](uint8_t source, uint32_t entrant, uint32_t eleve) { CompleterLigne(source, entrant, eleve); });
    }
    OuvrirTablesChangements();
  }
  // The order is needed: the correspondence window opens while the incoming table exists and the
  // callback is installed, so validated rows can still receive their guardians. Only then are the
  // table and the callback removed, and the class and group changes shown.
  void TerminerImport(TCorrespondanceImport& correspondance) override {
    if (DonnerNombreElevesARapprocher() > 0) AfficherCorrespondanceEleves(false, true);
    DetruireTableElevesARapprocher();
    ServicesCorrespondanceEleves().CompleterLigne.Retirer(kUnite);
    FermerTablesChangements();
    TImportationASCII::TerminerImport(correspondance);
  }

  void ImporterLigne(int32_t, TCorrespondanceImport& correspondance) override;

 private:
  // iConnu is a student of the base whom the line updates, iNouveau one that it creates, iGare a
  // line that resembles a student of the base without being surely his and waits for the user's
  // choice.
  enum TIssue { iConnu, iNouveau, iGare };
  // The name under which the callback is installed; it must be the same when it is withdrawn.
  static constexpr const char* kUnite = "ImportASCIIEleves";
  // The guardians of the parked lines, by incoming student.
  std::map<uint32_t, TArticleResponsable> responsablesEntrants_;

  // Members of a set are reached by the joined path of set and field, so the same helper reads,
  // for instance, REGIME within ANNEEENCOURS.
  std::string Sous(const char* ensemble, const std::string& champ) const { return Texte(JoindreNoms({ensemble, champ})); }
  // This asks about the set as a whole and needs the run's correspondence; Donne asks whether one
  // member of it is filled in.
  bool EnsembleUtilise(const char* ensemble, TCorrespondanceImport& correspondance) const {
    return EstChampSpecifie(ensemble, &correspondance);
  }
  bool Donne(const char* ensemble, const std::string& champ) const { return EstRenseigne(JoindreNoms({ensemble, champ})); }

  void RemplirIdentite(TArticleEleve& article, bool gare, TCorrespondanceImport& correspondance);
  void RemplirResponsable(int32_t chiffre, TPersonneResponsable& personne);
  bool RemplirResponsables(TArticleResponsable& responsable);
  uint32_t PartagerOuCreerResponsable(const TArticleResponsable& responsable);
  void ImporterResponsables(TArticleEleve& article);
  void CompleterLigne(uint8_t source, uint32_t entrant, uint32_t eleve);
  void EnregistrerChangementClasse(uint32_t ancienne, uint32_t nouvelle, bool nouvelleCreee, double reference);
  void ImporterOptions(bool gare, uint32_t entrant);
  void ImporterContact(bool gare, int32_t rang, uint32_t entrant, TCorrespondanceImport& correspondance);
};

// Decides who the student is, records a class change or creates him, handles his groups, then
// fills one record in memory. That record is saved in one go to the base, or added to the incoming
// tables when the line is parked. Options and contacts come last because they need the number of
// the saved student.
void TImportASCIIEleve::ImporterLigne(int32_t, TCorrespondanceImport& correspondance) {
  // The preview leaves before the first lookup, since looking up a class or a place may create it.
  if (EnSimulation) return;
  TArticleEleve article{};
  InitialiserArticleEleve(article);
  const std::string nom = ValeurChaine("NOM"), prenom = ValeurChaine("PRENOM");
  bool classeCreee = false;
  // A class number of 0 means that the line gives none or that none could be resolved. The flag
  // tells whether the class was created just now, which EnregistrerChangementClasse uses to skip a
  // search for its assessments.
  const uint32_t classe = EstRenseigne("CLASSE") ? TrouverOuCreer(rClasse, {{ValeurChaine("CLASSE")}}, 0, &classeCreee) : 0;
  const double naissance = EstRenseigne("DATENAISS") ? Naissance(ValeurDate("DATENAISS")) : 0;
  const std::string ine = Texte("NNA");
  const double reference = DateReference();

  // An exact identity makes the student known. Otherwise the wider search, which includes the INE,
  // parks the line if it finds someone. When it finds no one, a line with an INE is taken as a new
  // student straight away, while a line without one gets a last search with the class. The student
  // found by the successful search is the current one from here on.
  TIssue issue = iConnu;
  if (!RechercherEleveParIdentite(nom, prenom, naissance)) {
    if (RechercherEleveParIdentifiant(nom, prenom, 0, ine, naissance))
      issue = iGare;
    else if (!ine.empty())
      issue = iNouveau;
    else
      issue = RechercherEleveParIdentite(nom, prenom, classe, "", naissance) ? iGare : iNouveau;
  }
  // It stays 0 for a student about to be created, who is put straight into his class and needs no
  // change row. For the others a row is recorded only when the line gives a class other than the
  // present one: no class, or the same one, records nothing.
  uint32_t ancienne = 0;
  if (issue != iNouveau) {
    ancienne = DonnerClasseDeEleveALaDate(TableEleve().NumeroCourant(), reference + 1);
    if (classe != 0 && classe != ancienne) EnregistrerChangementClasse(ancienne, classe, classeCreee, reference);
  } else {
    if (!CreerEleve(nom, prenom, classe, naissance)) return;
    CompterCreation(LibelleDonnees, 1);
  }
  // A parked line is counted neither as a modification here nor as a creation above, since its
  // outcome is not settled yet.
  if (issue == iConnu) CompterModification(LibelleDonnees, 1);

  const bool gare = issue == iGare;
  // A parked line's student is the base student proposed for it.
  const uint32_t candidat = TableEleve().NumeroCourant();
  // The number is forced to 0 for a parked line so that later writes cannot reach the proposed
  // student by mistake; only the recorded class and group changes use candidat.
  const uint32_t eleve = gare ? 0 : candidat;
  // A known or new student starts from a copy of his stored record, so fields the line does not
  // give keep their values, the INE among them. A parked line starts from the blank record and
  // takes only its own identity, never the candidate's data.
  if (!gare) {
    article = EleveCourant();
    if (!ine.empty()) article.INE.Ecrire(ine);
  } else {
    article.Nom.Ecrire(nom);
    article.Prenom.Ecrire(prenom);
    article.DateNaissance = naissance;
    article.INE.Ecrire(ine);
    article.Login.Ecrire("");
    article.MotDePasse.Ecrire("");
    article.Marque = 1;
  }
  // Groups need a class, either the line's or the one the student already has. Without one the
  // list is not even resolved, so no group is created for nothing.
  const bool avecClasse = (classe != 0 || ancienne != 0) && EstRenseigne("GROUPE");
  std::vector<uint32_t> groupes;
  if (avecClasse) {
    groupes = Groupes();
    // Resolving the groups may have moved the tables, so the student is made current again. For a
    // parked line the changes are recorded against the proposed student.
    TableEleve().SurReference(candidat, [&] {
      if (issue != iNouveau)
        MettreAJourGroupesEleve(groupes, reference);
      else
        AjouterGroupesEleve(groupes);
      return true;
    });
  }
  // Filling a stored student needs him current, because RemplirIdentite compares with his present
  // first names and may change his leaving date directly. The parked record is filled without
  // touching any student.
  if (gare) {
    RemplirIdentite(article, true, correspondance);
  } else {
    TableEleve().SurReference(eleve, [&] {
      RemplirIdentite(article, false, correspondance);
      ImporterResponsables(article);
      return true;
    });
  }

  uint32_t entrant = 0;
  if (gare) {
    // The number returned identifies the line in the incoming tables, and 0 means that it could
    // not be added. Class, guardians and groups are all attached to that number; the guardians are
    // kept in memory for CompleterLigne.
    entrant = AjouterNouvelEleve(article);
    if (entrant != 0) {
      if (classe != 0) AssocierClasseEleveEntrant(entrant, classe);
      TArticleResponsable responsable{};
      InitialiserArticleResponsable(responsable);
      if (RemplirResponsables(responsable)) responsablesEntrants_[entrant] = responsable;
      const TParametresBase& p = ParametresBase();
      for (const uint32_t groupe : groupes)
        if (TableGroupe().Existe(groupe))
          AjouterGroupeEleveEntrant({entrant, groupe, std::clamp(reference, p.DebutAnneeScolaire, p.FinAnneeScolaire),
                                     p.FinAnneeScolaire});
    }
  } else {
    // This is where the copy filled above is saved, including the guardian reference set by
    // ImporterResponsables. The student is marked only when the save succeeds, as the second call
    // is skipped otherwise.
    TableEleve().SurReference(eleve, [&] { return ModifierArticleEleve(article, true) && MarquerEleve(1); });
  }
  // Without an incoming number, options and contacts would have no student to belong to.
  if (gare && entrant == 0) return;
  ImporterOptions(gare, gare ? entrant : eleve);
  for (int32_t rang = 1; rang <= NOMBRE_CONTACTS; ++rang) ImporterContact(gare, rang, gare ? entrant : eleve, correspondance);
}

// Changes the record in memory from the fields the line gives and leaves the others alone. The
// caller saves it afterwards, so the method serves stored and parked students alike; gare switches
// off the two steps that need a current student.
void TImportASCIIEleve::RemplirIdentite(TArticleEleve& article, bool gare, TCorrespondanceImport& correspondance) {
  if (EstRenseigne("PRENOM2")) article.Prenom2.Ecrire(ValeurChaine("PRENOM2"));
  if (EstRenseigne("PRENOM3")) article.Prenom3.Ecrire(ValeurChaine("PRENOM3"));
  const std::string prenom = Texte("PRENOM");
  if (!gare && !prenom.empty()) {
    // Merged with the student's: an empty first name keeps the student's, one already within
    // the first name (as a whole word) is cleared.
    const TArticleEleve& courant = EleveCourant();
    // With the first name "Jean Paul", a second name "Paul" is cleared, as it stands at the end
    // after a space. With "Marie-Anne", "Anne" is kept, because a hyphen does not bound a word
    // here. The equality test ignores case, but the search inside the name does not.
    const auto fusionner = [&](TTexteCourt<25>& champ, const TTexteCourt<25>& actuel) {
      if (champ.Lire().empty()) champ = actuel;
      const std::string valeur = champ.Lire();
      if (valeur.empty()) return;
      const bool egal = ComparerTextesSansCasse(valeur, prenom) == 0;
      size_t position = prenom.find(valeur);
      bool mot = false;
      // The search goes on after a partial hit: in "Annette Anne", "Anne" is first met at 0,
      // followed by a t, then at 8 as a whole word, and is cleared.
      while (position != std::string::npos && !mot) {
        const size_t fin = position + valeur.size();
        mot = (position == 0 || prenom[position - 1] == ' ') && (fin == prenom.size() || prenom[fin] == ' ');
        position = prenom.find(valeur, position + 1);
      }
      if (egal || mot) champ.Ecrire("");
    };
    fusionner(article.Prenom2, courant.Prenom2);
    fusionner(article.Prenom3, courant.Prenom3);
  }
  if (EstRenseigne("LIEUNAISS")) article.LieuNaissance = TrouverOuCreer(rLieu, {{ValeurChaine("LIEUNAISS")}}, article.LieuNaissance);
  if (EstChampSpecifie("SEXE", &correspondance)) article.Sexe = static_cast<uint8_t>(ValeurEnumeree("SEXE"));
  if (EstRenseigne("NATIONALITE")) {
    const std::string texte = ValeurChaine("NATIONALITE");
    article.Nationalite = TrouverOuCreer(rPays, {{texte, texte, ""}}, article.Nationalite);
  }
  if (EstRenseigne("DATEENTREE")) article.DateEntree = ValeurDate("DATEENTREE");
  if (EstRenseigne("DATESORTIE")) {
    const double sortie = ValeurDate("DATESORTIE");
    // The base is changed through the dedicated operation first, and the copy takes the same date.
    // Without that second step, saving the whole copy later in ImporterLigne would bring the
    // former date back. A negative or unchanged date does nothing.
    if (sortie >= 0 && sortie != article.DateSortie) {
      if (!gare) ModifierDateSortieEleve(true, true, sortie);
      article.DateSortie = sortie;
    }
  }
  if (EstRenseigne("DERNIERETAB"))
    article.DernierEtablissement = TrouverOuCreer(rEtablissement, {{ValeurChaine("DERNIERETAB")}}, article.DernierEtablissement);
  if (EnsembleUtilise("ANNEEENCOURS", correspondance)) {
    const char* e = "ANNEEENCOURS";
    if (Donne(e, "FORMATION")) article.MEFCourant = TrouverOuCreer(rMEF, {{Sous(e, "FORMATION")}}, article.MEFCourant);
    // Unlike the text members, yes-or-no values and levels are written as soon as the field is
    // specified, so a line can also set a stored 1 back to 0.
    if (EstChampSpecifie(JoindreNoms({e, "REDOUBLANT"}), &correspondance))
      article.RedoublementCourant = ValeurBooleen(JoindreNoms({e, "REDOUBLANT"})) ? 1 : 0;
    if (Donne(e, "REGIME")) article.RegimeCourant = TrouverOuCreer(rRegime, {{Sous(e, "REGIME")}}, article.RegimeCourant);
    if (Donne(e, "STATUT")) article.StatutCourant = TrouverOuCreer(rStatut, {{Sous(e, "STATUT")}}, article.StatutCourant);
    if (EstChampSpecifie(JoindreNoms({e, "B2I"}), &correspondance)) article.NiveauB2I = DonnerNiveauB2I(JoindreNoms({e, "B2I"}));
    if (EstChampSpecifie(JoindreNoms({e, "ASSR"}), &correspondance))
      article.NiveauASSR = DonnerNiveauASSR(JoindreNoms({e, "ASSR"}));
    if (EstChampSpecifie(JoindreNoms({e, "AFPS"}), &correspondance))
      article.TitulaireAFPS = ValeurBooleen(JoindreNoms({e, "AFPS"})) ? 1 : 0;
  }
  if (EnsembleUtilise("ANNEEPREC", correspondance)) {
    const char* e = "ANNEEPREC";
    if (Donne(e, "ETABPRECEDENT"))
      article.EtablissementPrecedent = TrouverOuCreer(rEtablissement, {{Sous(e, "ETABPRECEDENT")}}, article.EtablissementPrecedent);
    if (Donne(e, "DERNFORMATION")) article.MEFPrecedent = TrouverOuCreer(rMEF, {{Sous(e, "DERNFORMATION")}}, article.MEFPrecedent);
    if (Donne(e, "DERNCLASSE")) article.ClassePrecedente = TrouverOuCreer(rClasse, {{Sous(e, "DERNCLASSE")}}, article.ClassePrecedente);
  }
  if (EnsembleUtilise("COORDONNES", correspondance)) {
    const char* e = "COORDONNES";
    // Index 0 goes with ADRESSE1 and index 3 with ADRESSE4. Each line of the address is replaced
    // on its own: a file giving only ADRESSE1 leaves the three others as they were.
    TTexteCourt<32>* adresses[] = {&article.Adresse1, &article.Adresse2, &article.Adresse3, &article.Adresse4};
    for (int32_t i = 0; i < 4; ++i)
      if (const std::string a = "ADRESSE" + std::to_string(i + 1); Donne(e, a)) adresses[i]->Ecrire(Sous(e, a));
    if (Donne(e, "CCP")) article.CodePostal.Ecrire(Sous(e, "CCP"));
    if (Donne(e, "VILLE")) article.Ville.Ecrire(Sous(e, "VILLE"));
    if (Donne(e, "PAYS")) {
      const std::string pays = Sous(e, "PAYS");
      article.PaysAdresse = TrouverOuCreer(rPays, {{pays, pays, ""}}, article.PaysAdresse);
    }
    if (Donne(e, "EMAIL")) article.EMail.Ecrire(Sous(e, "EMAIL"));
    if (Donne(e, "PORTABLE")) article.Portable.Ecrire(Sous(e, "PORTABLE"));
  }
  // Coded at once, the text as typed.
  if (EstRenseigne("IDENTIFIANT")) article.Login.Ecrire(TLogin::CoderTexte(ValeurChaine("IDENTIFIANT")));
  // The second login is taken only when the base's AvecENT parameter is set; otherwise the value
  // in the file is ignored.
  if (ParametresBase().AvecENT != 0 && EstRenseigne("IDENTIFIANTENT"))
    article.Login2.Ecrire(TLogin::CoderTexte(ValeurChaine("IDENTIFIANTENT")));
  if (EstRenseigne("MDP")) article.MotDePasse.Ecrire(TMotDePasse::CoderTexte(ValeurChaine("MDP")));
}

// The digit picks the set read from the line and p the person who receives it; they need not
// agree, since set 2 can fill person 1. The name is written without a test because the caller has
// checked that the line gives it. Every other value is written only when it is not empty, so an
// existing person keeps what the line omits.
void TImportASCIIEleve::RemplirResponsable(int32_t chiffre, TPersonneResponsable& p) {
  const std::string ensemble = "RESPONSABLE" + std::to_string(chiffre);
  const auto texte = [&](const char* modele) { return Texte(JoindreNoms({ensemble, AvecChiffre(modele, chiffre)})); };
  p.Nom.Ecrire(texte("RESP%NOM"));
  if (const std::string v = texte("RESP%CIV"); !v.empty()) p.Civilite = TrouverOuCreer(rCivilite, {{v}}, p.Civilite);
  if (const std::string v = texte("RESP%PRENOM"); !v.empty()) p.Prenom.Ecrire(v);
  // The city shares the 32-character type of the address lines, which lets one loop fill all five;
  // the postal code is written apart.
  const std::pair<const char*, TTexteCourt<32>*> adresses[] = {
      {"RESP%AD1", &p.Adresse1}, {"RESP%AD2", &p.Adresse2}, {"RESP%AD3", &p.Adresse3}, {"RESP%AD4", &p.Adresse4}, {"RESP%VILLE", &p.Ville}};
  for (const auto& [champ, valeur] : adresses)
    if (const std::string v = texte(champ); !v.empty()) valeur->Ecrire(v);
  if (const std::string v = texte("RESP%CP"); !v.empty()) p.CodePostal.Ecrire(v);
  if (const std::string v = texte("RESP%PAYS"); !v.empty()) p.Pays = TrouverOuCreer(rPays, {{v, v, ""}}, p.Pays);
  if (const std::string v = texte("RESP%EMAIL"); !v.empty()) p.EMail.Ecrire(v);
  const std::pair<const char*, TTexteCourt<20>*> telephones[] = {{"RESP%FIXE", &p.TelephoneFixe},
                                                                 {"RESP%INDPORT", &p.IndicatifPortable},
                                                                 {"RESP%PORTABLE", &p.TelephonePortable},
                                                                 {"RESP%BUREAU", &p.TelephoneBureau}};
  for (const auto& [champ, valeur] : telephones)
    if (const std::string v = texte(champ); !v.empty()) valeur->Ecrire(v);
  if (const std::string v = texte("RESP%SITUATION"); !v.empty()) p.Situation = TrouverOuCreer(rSituation, {{v}}, p.Situation);
  if (const std::string v = texte("RESP%PROFESSION"); !v.empty())
    p.Profession = TrouverOuCreer(rProfession, {{v}}, p.Profession);
  if (const std::string v = texte("RESP%LOGIN"); !v.empty()) p.Identifiant.Ecrire(TLogin::CoderTexte(v));
  if (const std::string v = texte("RESP%LOGINENT"); !v.empty() && ParametresBase().AvecENT != 0)
    p.IdentifiantENT.Ecrire(TLogin::CoderTexte(v));
  if (const std::string v = texte("RESP%MDP"); !v.empty()) p.MotDePasse.Ecrire(TMotDePasse::CoderTexte(v));
}

// The line's guardians into a guardian record: set 1 into person 1; set 2 into person 2 when
// person 1 has a name, else into person 1. False when the line gives none.
bool TImportASCIIEleve::RemplirResponsables(TArticleResponsable& responsable) {
  // A set without a name is ignored entirely, even if its address or telephone numbers are filled
  // in.
  const bool avec1 = Donne("RESPONSABLE1", "RESP1NOM"), avec2 = Donne("RESPONSABLE2", "RESP2NOM");
  if (!avec1 && !avec2) return false;
  TPersonneResponsable& p1 = PersonneResponsable(responsable, 1);
  TPersonneResponsable& p2 = PersonneResponsable(responsable, 2);
  if (avec1) {
    RemplirResponsable(1, p1);
    p1.DestinataireBulletin = p1.DestinataireCourrier = 1;
  }
  if (avec2) {
    // The test looks at the record, not only at the line. If the line gives only set 2 and the
    // stored record already names person 1, set 2 goes to person 2; on a blank record it goes to
    // person 1, so that the first place is not left empty.
    if (!p1.Nom.Lire().empty()) {
      RemplirResponsable(2, p2);
      // Person 2 living elsewhere receives the letters in person 1's place.
      if (!p2.CodePostal.Lire().empty() && !p2.Ville.Lire().empty() && p2.CodePostal.Lire() != p1.CodePostal.Lire()) {
        p1.DestinataireBulletin = 0;
        p2.DestinataireCourrier = 1;
      }
    } else {
      RemplirResponsable(2, p1);
      p1.DestinataireBulletin = p1.DestinataireCourrier = 1;
    }
  }
  return true;
}

// A new guardian record is shared with the students whose guardians are identical, else
// created; its record number, 0 on failure.
uint32_t TImportASCIIEleve::PartagerOuCreerResponsable(const TArticleResponsable& responsable) {
  // Both the search and the creation leave the record they concern as the current one, and its
  // number is read from there. Only a creation is counted, so two children with identical
  // guardians on two lines add one guardian record.
  if (RechercherResponsableIdentique(responsable)) return TableResponsable().NumeroCourant();
  if (!CreerResponsable(responsable)) return 0;
  CompterCreation(TexteCleImport("KorImportASCIIResponsable"), 1);
  return TableResponsable().NumeroCourant();
}

// The guardians of a known or created student: his record changed, or a new one.
void TImportASCIIEleve::ImporterResponsables(TArticleEleve& article) {
  TArticleResponsable responsable{};
  // The stored record is copied out so that the line's values are laid over it. A reference of 0,
  // or one that leads to no record, counts as having none, and a blank record is prepared instead.
  const bool existant = article.Responsables != 0 && TableResponsable().SurReference(article.Responsables, [&] {
    responsable = ResponsableCourant();
    return true;
  });
  if (!existant) InitialiserArticleResponsable(responsable);
  if (!RemplirResponsables(responsable)) return;
  if (existant) {
    // The record is changed in place. Since records can be shared between students, the new values
    // then hold for all those who refer to it.
    TableResponsable().SurReference(article.Responsables, [&] { return ModifierArticleResponsable(responsable); });
    return;
  }
  // The new reference is set only in the copy; ImporterLigne saves it with the rest of the
  // student's record.
  if (const uint32_t numero = PartagerOuCreerResponsable(responsable); numero != 0) article.Responsables = numero;
}

// The guardians of a parked line, once its row is validated: the base student's record takes
// them, or the student gets a record of his own (shared when identical).
void TImportASCIIEleve::CompleterLigne(uint8_t source, uint32_t entrant, uint32_t eleve) {
  // Rows from another source, and lines that gave no guardian, have nothing waiting in the map and
  // are left alone. The student who receives the guardians must be current on entry, because his
  // record is read from the current position.
  const auto trouve = responsablesEntrants_.find(entrant);
  if (source != SE_Texte || trouve == responsablesEntrants_.end()) return;
  TArticleEleve article = EleveCourant();
  TArticleResponsable responsable{};
  if (article.Responsables != 0 && TableResponsable().SurReference(article.Responsables, [&] {
        responsable = ResponsableCourant();
        return true;
      })) {
    AppliquerResponsableEntrant(trouve->second, responsable);
    TableResponsable().SurReference(article.Responsables, [&] { return ModifierArticleResponsable(responsable); });
    return;
  }
  const uint32_t numero = PartagerOuCreerResponsable(trouve->second);
  if (numero == 0) return;
  article.Responsables = numero;
  // ImporterLigne finished with this line long before, so the new reference has to be saved here.
  TableEleve().SurReference(eleve, [&] { return ModifierArticleEleve(article, true); });
}

// A marker row, then the change: with a previous class the student leaves it after his last
// assessment (and, for a class that existed, after the new class's last one) and joins the new
// one the next day; without one he joins on the reference date or his entry date.
void TImportASCIIEleve::EnregistrerChangementClasse(uint32_t ancienne, uint32_t nouvelle, bool nouvelleCreee,
                                                    double reference) {
  // The rows identify the student by his identifier, not by his record number; the number serves
  // only to find his assessments. If the marker row cannot be added, the change is not recorded
  // either, so no change stands without its marker.
  const uint32_t eleve = TableEleve().NumeroCourant();
  TChangementClasseEleve entete{};
  entete.Eleve = TableEleve().IdentCourant();
  entete.Entete = 1;
  if (!AjouterChangementClasse(entete)) return;
  TChangementClasseEleve c{};
  c.Eleve = entete.Eleve;
  c.Ancien = ancienne;
  c.Nouveau = nouvelle;
  c.EstClasse = 1;
  double debut = reference, fin = reference;
  if (ancienne != 0) {
    // The bound 1e9 lies far beyond any real day number, so the last assessment is found whatever
    // its date. Example: reference 100, student's last assessment at 120.4, new class's at 125.7.
    // The first gives 121, the second raises it to 125, so he leaves on 125 and joins on 126. With
    // no assessment at all he leaves on 100.
    const double devoir = DonnerDateDernierDevoirEleve(eleve, 1e9);
    debut = std::max(reference, devoir > 0 ? std::floor(devoir) + 1 : 0);
    if (!nouvelleCreee) debut = std::max(debut, std::floor(DonnerDateDernierDevoirDeClasse(nouvelle, 1e9)));
    fin = debut + 1;
  } else {
    // With no class to leave, both dates are the same day, the later of the two candidates: with
    // reference 100, an entry date of 110 gives 110 and one of 90 gives 100. An entry date of 0
    // means none.
    const double entree = EleveCourant().DateEntree;
    debut = fin = entree > 0 ? std::max(reference, std::floor(entree)) : reference;
  }
  // The proposed dates start equal to the dates themselves.
  c.DateSortie = c.DateSortieProposee = debut;
  c.DateEntree = c.DateEntreeProposee = fin;
  AjouterChangementClasse(c);
}

// The number n is kept as the option's rank, so gaps are not closed up: a line with OPTION1 and
// OPTION3 gives ranks 1 and 3. A subject that cannot be resolved is skipped without stopping the
// others. For a parked line the number received is the incoming one, and the rows go to the
// incoming tables.
void TImportASCIIEleve::ImporterOptions(bool gare, uint32_t eleve) {
  for (int32_t n = 1; n <= NOMBRE_OPTIONS; ++n) {
    if (!EstRenseigne(Option(n))) continue;
    const uint32_t matiere = TrouverOuCreer(rMatiere, {{"", ValeurChaine(Option(n))}}, 0);
    if (matiere == 0) continue;
    if (gare)
      AjouterMatiereEleveEntrant({eleve, matiere, 1, static_cast<uint32_t>(n)});
    else
      CreerRelationMatiereEleve(matiere, eleve, static_cast<uint32_t>(n), false, 1);
  }
}

void TImportASCIIEleve::ImporterContact(bool gare, int32_t rang, uint32_t eleve, TCorrespondanceImport& correspondance) {
  const std::string ensemble = "CONTACT" + std::to_string(rang);
  if (!EnsembleUtilise(ensemble.c_str(), correspondance)) return;
  const std::string nom = Sous(ensemble.c_str(), ensemble + "NOM"), perso = Sous(ensemble.c_str(), ensemble + "PERSO"),
                    pro = Sous(ensemble.c_str(), ensemble + "PROF");
  // Three empty values neither create a contact nor touch the existing one of that rank.
  if (nom.empty() && perso.empty() && pro.empty()) return;
  if (gare) {
    AjouterTelephoneEleveEntrant({eleve, static_cast<uint32_t>(rang), nom, perso, pro, ""});
    return;
  }
  // A contact of that rank takes the given values; none: one is created.
  const bool existe = TableEleve().SurReference(eleve, [&] {
    TTableDomaine::TPosition position(TableTelephone());
    // False here becomes the result of SurReference, and so leads to the creation below; a contact
    // found at that rank is changed in place and not counted.
    if (!PositionnerTelephoneEleveCourant(static_cast<uint32_t>(rang))) return false;
    ModifierTextesTelephoneCourant(nom, perso, pro);
    return true;
  });
  if (!existe && CreerTelephone(eleve, static_cast<uint32_t>(rang), nom, perso, pro, ""))
    CompterCreation(TexteCleImport("KorImportASCIIContactEleve"), 1);
}

}  // namespace

// The importer classes are local to this source file, so other units obtain them through these two
// functions and use them by their base type. The caller owns the object.
std::unique_ptr<TImportationASCII> CreerImportASCIIEleve() { return TImport::Creer<TImportASCIIEleve>(); }
std::unique_ptr<TImportationASCII> CreerImportASCIIGroupeEleve() { return TImport::Creer<TImportASCIIGroupeEleve>(); }

}  // namespace korvale
