#pragma once
// The student table (".ELE", table code 38, request family 0x2A, counter word 35): one 704-byte
// record per student: identity, address and contacts, the schooling of the previous and of the
// current year, entry and exit dates, references to the guardians' record and to the reference
// tables, certificates, coded logins and password, canteen days and national identifiers.
//
// Declared once as a description (KorEleve.cpp) read by the domain engine: three file layouts
// (304 bytes before 9.0.0.0, 624 before 10.0.0.0, 704 from then on; the current one is always
// written), the mono-file's full records (344, 624, 688) and a teacher's restricted copy (176,
// 472, 544; KorEleveMonoFichier.h), twelve keys, the blank record. What is the table's own lives
// here: the older layouts' legacy values and internship idents, the field-change routines with
// the student rules (KorEleveRequetes.cpp) and the logins and passwords (KorEleveLogins.h).
//
// Invariants:
//   1. name, first name (without regard to case) and date of birth are unique (key 2);
//   2. bytes 564 (selection mark) and 565 (current-student mark) live in memory only: every
//      record read gets 564 = 0 and 565 = 1, and changing them reaches neither the file nor the
//      clients;
//   3. login 1 is unique among the students (checked on every change, not by a key);
//   4. a reference holds a record number in memory and the record's ident on file and on the
//      wire; a non-zero ident that names no record is refused by every change.
// The tables the student points to that no unit serves yet, and the services of other lanes
// (base parameters, legacy enumeration, regimes, brevet, class memberships, the generated
// student orders), are reached through `ServicesEleve()`: with a service absent a rule does
// nothing or answers "none".
// Main thread only, like every table of the base.
//
// ---- Students and their emergency contacts ----
// - One description (KorEleve.cpp) holds the record, the three layouts, the keys and the plain field
//   changes (`REQUETES_CHAMPS_ELEVE`); the units beside it hold what is the students' own: the rules
//   of some field changes (KorEleveRequetes), credentials (KorEleveLogins), lifecycle
//   (KorEleveCreation), identification, schooling dates, names and labels, walks and marks.
// - Everything the students need of tables other lanes build goes through `ServicesEleve()` (one
//   `TCrochetUnique` or step list per service), installed by the owner; absent, a rule does nothing
//   or answers none. The data that depend on a student are removed by their owners' steps in
//   `DonneesEleveSupprimees` (the contacts register theirs), run on a deletion and, with
//   `historique` true, when the student is put in history.
// - A clash of identity on a rewrite goes to the engine's duplicate handler (`RemplacerDoublonEleve`:
//   a history namesake is replaced, a current one refuses the change); the rewrites the handler
//   makes do not call it again.
// - The fields changed by the student orders go through `ExecuterOrdre`; while no order unit
//   installs it they are written directly, as the order does on the server.
// - The student units register their own request codes through `EnregistrerRequeteEleve`, so a test
//   that reuses family 0x2A withdraws them all with `OublierRequetesEleve`. Tests start from
//   `tests/domain/structure/EleveDeTest.h`.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/structure/AliasTable.h"
#include "domain/structure/DescriptionTable.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/system/ListeNumeros.h"
#include "foundation/values/TexteCourt.h"
#include "netbase/domain/CrochetsDomaine.h"

namespace korvale {

#pragma pack(push, 1)
// One year's schooling, previous year (kind 0) at 440 and current year (kind 1) at 480.
struct TScolariteEleve {
  uint32_t MEF, Etablissement, Regime;  // references (".MEF", ".ETA", ".RGM")
  uint8_t Redoublement;
  uint8_t Libre13[3];
  uint32_t Statut;  // reference (".STE")
  uint8_t Libre20[4];
  double Debut, Fin;
};

struct TArticleEleve {
  int32_t Position;
  uint32_t Ident;
  TTexteCourt<25> Nom, Prenom, Prenom2, Prenom3;
  TTexteCourt<13> INE;  // national student identifier
  uint8_t Libre126[2];
  double DateNaissance;
  uint32_t LieuNaissance, Nationalite;  // ".LIE", ".PAY"
  uint8_t Sexe;                         // 1 female, 0 male
  uint8_t Libre145[7];
  TTexteCourt<32> Adresse1, Adresse2, Adresse3, Adresse4;
  TTexteCourt<10> CodePostal;
  TTexteCourt<32> Ville;
  uint32_t PaysAdresse;  // ".PAY"
  TTexteCourt<60> EMail;
  TTexteCourt<20> IndicatifPortable, Portable;
  uint8_t AccepteSMS, AccepteEMail;
  uint8_t Libre437[3];
  // Previous year (the fields of a TScolariteEleve).
  uint32_t MEFPrecedent, EtablissementPrecedent, RegimePrecedent;
  uint8_t RedoublementPrecedent, Libre453[3];
  uint32_t StatutPrecedent;
  uint8_t Libre460[4];
  double DebutScolaritePrecedente, FinScolaritePrecedente;
  // Current year.
  uint32_t MEFCourant, EtablissementCourant, RegimeCourant;
  uint8_t RedoublementCourant, Libre493[3];
  uint32_t StatutCourant;
  uint8_t Libre500[4];
  double DebutScolariteCourante, FinScolariteCourante;
  double DateEntree, DateSortie;
  uint32_t ClassePrecedente, DernierEtablissement, Responsables;  // ".CLA", ".ETA", ".REP"
  uint32_t LienParente1, LienParente2;                            // ".LPA"
  uint8_t Orphelin, PupilleNation;
  uint8_t Libre558[2];
  uint32_t ELENOET;
  uint8_t Marque, MarqueCourant;  // memory only
  uint8_t Appel, Historique;
  uint32_t SerieExamen;  // ".EXA"
  uint8_t Octet572;      // kept as given
  uint8_t NiveauASSR;
  TTexteCourt<8> CodeRNE;
  uint8_t NiveauB2I;
  TTexteCourt<36> Login;
  TTexteCourt<16> MotDePasse;
  uint8_t MotDePasseChoisi;
  TTexteCourt<36> Login2;
  uint8_t Cantine[7];  // Monday to Sunday: bit 0 lunch, bit 1 evening meal
  uint8_t TitulaireAFPS;
  uint32_t DossierMedical, Provenance, MotifSortie;  // ".DME", ".PRV", ".MSE"
  uint8_t AdhesionTransport;
  uint8_t Libre697[3];
  int32_t IdentSconetT;  // -1: none
};
#pragma pack(pop)
static_assert(sizeof(TScolariteEleve) == 40 && offsetof(TScolariteEleve, Statut) == 16 &&
              offsetof(TScolariteEleve, Debut) == 24);
static_assert(sizeof(TArticleEleve) == 704);
static_assert(offsetof(TArticleEleve, INE) == 112 && offsetof(TArticleEleve, DateNaissance) == 128 &&
              offsetof(TArticleEleve, Adresse1) == 152 && offsetof(TArticleEleve, PaysAdresse) == 328 &&
              offsetof(TArticleEleve, IndicatifPortable) == 393 && offsetof(TArticleEleve, MEFPrecedent) == 440 &&
              offsetof(TArticleEleve, MEFCourant) == 480 && offsetof(TArticleEleve, DateEntree) == 520 &&
              offsetof(TArticleEleve, ClassePrecedente) == 536 && offsetof(TArticleEleve, ELENOET) == 560 &&
              offsetof(TArticleEleve, Marque) == 564 && offsetof(TArticleEleve, SerieExamen) == 568 &&
              offsetof(TArticleEleve, CodeRNE) == 574 && offsetof(TArticleEleve, Login) == 584 &&
              offsetof(TArticleEleve, MotDePasse) == 621 && offsetof(TArticleEleve, Login2) == 639 &&
              offsetof(TArticleEleve, Cantine) == 676 && offsetof(TArticleEleve, DossierMedical) == 684 &&
              offsetof(TArticleEleve, AdhesionTransport) == 696 && offsetof(TArticleEleve, IdentSconetT) == 700);

// Schooling of year kind `annee` (0 previous, 1 current).
inline TScolariteEleve& ScolariteEleve(TArticleEleve& a, int32_t annee) {
  return reinterpret_cast<TScolariteEleve*>(&a.MEFPrecedent)[annee != 0 ? 1 : 0];
}

// The fields of the description, one enumerator each (ChampEleve::Nom ...), for the engine's
// field routines and for the orders that change a field on the server.
#define CHAMPS_ELEVE(X)                                                                                         \
  X(Ident, champ::Valeur) X(Nom, champ::TexteRogne) X(Prenom, champ::TexteRogne) X(Prenom2, champ::TexteRogne)  \
  X(Prenom3, champ::TexteRogne) X(INE, champ::Texte) X(DateNaissance, champ::Valeur)                           \
  X(LieuNaissance, champ::Reference(".LIE").Effacer()) X(Nationalite, champ::Reference(".PAY").Effacer()) X(Sexe, champ::Parmi(0, 1))    \
  X(Adresse1, champ::Texte) X(Adresse2, champ::Texte) X(Adresse3, champ::Texte) X(Adresse4, champ::Texte)       \
  X(CodePostal, champ::Texte) X(Ville, champ::Texte) X(PaysAdresse, champ::Reference(".PAY").Effacer())                   \
  X(EMail, champ::Texte) X(IndicatifPortable, champ::Texte) X(Portable, champ::Texte)                          \
  X(AccepteSMS, champ::Valeur) X(AccepteEMail, champ::Valeur) X(MEFPrecedent, champ::Reference(".MEF").Effacer())         \
  X(EtablissementPrecedent, champ::Reference(".ETA").Effacer()) X(RegimePrecedent, champ::Reference(".RGM").Effacer())              \
  X(RedoublementPrecedent, champ::Valeur) X(StatutPrecedent, champ::Reference(".STE").Effacer())                          \
  X(DebutScolaritePrecedente, champ::Valeur) X(FinScolaritePrecedente, champ::Valeur)                           \
  X(MEFCourant, champ::Reference(".MEF").Effacer()) X(EtablissementCourant, champ::Reference(".ETA").Effacer())                     \
  X(RegimeCourant, champ::Reference(".RGM").Effacer()) X(RedoublementCourant, champ::Valeur)                             \
  X(StatutCourant, champ::Reference(".STE").Effacer()) X(DebutScolariteCourante, champ::Valeur)                          \
  X(FinScolariteCourante, champ::Valeur) X(DateEntree, champ::Valeur) X(DateSortie, champ::Valeur)              \
  X(ClassePrecedente, champ::Reference(".CLA").Effacer()) X(DernierEtablissement, champ::Reference(".ETA").Effacer())               \
  X(Responsables, champ::Reference(".REP").Effacer()) X(LienParente1, champ::Reference(".LPA").Effacer())                           \
  X(LienParente2, champ::Reference(".LPA").Effacer()) X(Orphelin, champ::Valeur) X(PupilleNation, champ::Valeur)          \
  X(ELENOET, champ::Valeur) X(Marque, champ::MemoireSeule) X(MarqueCourant, champ::MemoireSeule)                \
  X(Appel, champ::Valeur) X(Historique, champ::Valeur) X(SerieExamen, champ::Reference(".EXA").Effacer())                 \
  X(Octet572, champ::Valeur) X(NiveauASSR, champ::Valeur) X(CodeRNE, champ::Texte) X(NiveauB2I, champ::Valeur)  \
  X(Login, champ::Code) X(MotDePasse, champ::Code) X(MotDePasseChoisi, champ::Valeur)                 \
  X(Login2, champ::Code) X(Cantine, champ::Valeur) X(TitulaireAFPS, champ::Valeur)                        \
  X(DossierMedical, champ::Reference(".DME").Effacer()) X(Provenance, champ::Reference(".PRV").Effacer())                           \
  X(MotifSortie, champ::Reference(".MSE").Effacer()) X(AdhesionTransport, champ::Valeur) X(IdentSconetT, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampEleve, TArticleEleve, CHAMPS_ELEVE)

extern const TDescriptionTable DESCRIPTION_ELEVE;
// The layouts of a teacher's restricted copy in a mono-file (176, 472 and 544 bytes); the full
// ones (344, 624, 688) are the description's mono-file layouts.
std::span<const TDispositionFichier> DispositionsMonoFichierEleveRestreint();

// ---- Services of other units (installed by their owners; absent: nothing, or "none") ----
// The fields that change through the generated student orders (until they exist, through the
// hook `ExecuterOrdre`).
enum class TChampOrdreEleve : uint8_t {
  Sexe, IdentSconetT, AdhesionTransport, RepasMidi, RepasSoir, DossierMedical, Provenance, Statut,
  MotifSortie, LienParente, TitulaireAFPS, DebutScolarite, FinScolarite
};
struct TServicesEleve {
  // Legacy enumeration ident -> record number in the newer table of its kind (0: none).
  TCrochetUnique<uint32_t(uint32_t ident)> TraduireEnumeration{"TServicesEleve::TraduireEnumeration"};
  // Base parameters: the default dialling prefix; whether the school is open on a weekday
  // (0 Monday .. 6 Sunday).
  TCrochetUnique<std::string()> IndicatifParDefaut{"TServicesEleve::IndicatifParDefaut"};
  TCrochetUnique<bool(int32_t jour)> EstJourOuvert{"TServicesEleve::EstJourOuvert"};
  // Regimes: the meal flags of a regime record (bit 0 lunch, bit 1 evening meal); the refresh of
  // the per-student meal totals after a student's regime changed.
  TCrochetUnique<uint8_t(uint32_t regime)> RepasRegime{"TServicesEleve::RepasRegime"};
  TCrochetsDomaine<void()> RegimeEleveModifie{
      "TServicesEleve::RegimeEleveModifie",
      TRempliParRien{"absent, no per-student meal totals are kept to refresh"}};
  // Grades: the student's coefficient set (record numbers); a brevet operation (the request's
  // operation 0x024E..0x0253, its value, 0x0252 with 1 for the B2I evaluation) on a student.
  TCrochetUnique<bool(uint32_t eleve, uint32_t jeu)> ModifierJeuCoefficients{"TServicesEleve::ModifierJeuCoefficients"};
  // Whether at least one student is given coefficient set `jeu` (the student-set relation).
  TCrochetUnique<bool(uint32_t jeu)> JeuCoefficientsUtilise{"TServicesEleve::JeuCoefficientsUtilise"};
  // The student's coefficient set for a period (record number; 0: none).
  TCrochetUnique<uint32_t(uint32_t eleve, uint32_t periode)> JeuCoefficientEleve{"TServicesEleve::JeuCoefficientEleve"};
  TCrochetUnique<bool(uint32_t eleve, uint16_t operation, uint32_t valeur)> OperationBrevet{"TServicesEleve::OperationBrevet"};
  TCrochetUnique<bool(uint32_t eleve)> ExisteBrevet{"TServicesEleve::ExisteBrevet"};
  // Exam series of a list: the class of the student's last membership over the school year;
  // the class's series and its change; the series' subjects given to the student.
  TCrochetUnique<uint32_t(uint32_t eleve)> DerniereClasseSurAnnee{"TServicesEleve::DerniereClasseSurAnnee"};
  TCrochetUnique<uint32_t(uint32_t classe)> ExamenClasse{"TServicesEleve::ExamenClasse"};
  TCrochetUnique<bool(uint32_t classe, uint32_t serie)> ModifierExamenClasse{"TServicesEleve::ModifierExamenClasse"};
  TCrochetUnique<void(uint32_t eleve, uint32_t serie)> AppliquerMatieresSerie{
      "TServicesEleve::AppliquerMatieresSerie",
      TRempliParRien{"absent, a student's exam series brings no subjects"}};
  // The generated student orders: the field of each listed student (record numbers) set to
  // `valeur` (`annee`: the year kind or the guardian person's number where the field has one).
  // Absent, the field is written here as the order does on the server.
  TCrochetUnique<bool(TChampOrdreEleve champ, const std::vector<uint32_t>& eleves, uint32_t valeur, double date,
                      int32_t annee)>
      ExecuterOrdre{"TServicesEleve::ExecuterOrdre"};
  // Lifecycle. The school year's first day (base parameters; 0 when unknown). A class
  // membership over [debut, fin] (classe 0: none; True when done; absent: nothing to record).
  TCrochetUnique<double()> DebutAnneeScolaire{"TServicesEleve::DebutAnneeScolaire"};
  TCrochetUnique<bool(uint32_t eleve, uint32_t classe, double debut, double fin)> AffecterEleveAClasse{"TServicesEleve::AffecterEleveAClasse"};
  // The photo file left under a new student's ident (deleted under 0x80830300).
  TCrochetUnique<void(uint32_t ident)> SupprimerPhotoEleve{"TServicesEleve::SupprimerPhotoEleve"};
  // The data of other tables that depend on a student, each owner removing its own: run on a
  // deletion (`historique` false) and when the student is put in history (true: only what the
  // history drops).
  TCrochetsDomaine<void(uint32_t eleve, bool historique)> DonneesEleveSupprimees{"TServicesEleve::DonneesEleveSupprimees"};
  // History of previous years (grades): whether the student has records there; their transfer
  // to another student.
  TCrochetUnique<bool(uint32_t eleve)> AHistoriqueAnneesPrecedentes{"TServicesEleve::AHistoriqueAnneesPrecedentes"};
  TCrochetUnique<void(uint32_t de, uint32_t vers)> TransfererHistoriqueEleve{"TServicesEleve::TransfererHistoriqueEleve"};
  // Guardians: the deletion of a guardian record no student uses any more.
  TCrochetUnique<void(uint32_t responsable)> SupprimerResponsable{"TServicesEleve::SupprimerResponsable"};
  // School-life data of the student over [debut, fin]: the kinds found as flags (see
  // EleveADesDonneesDeLAnnee); all kinds tested when `toutes`, else the first found.
  TCrochetUnique<uint32_t(uint32_t eleve, double debut, double fin, bool toutes)> DonneesEleveEntreDates{"TServicesEleve::DonneesEleveEntreDates"};
  // Schooling dates. The date of the last assignment in which the student has a grade (0: none).
  TCrochetUnique<double(uint32_t eleve)> DateDernierDevoirEleve{"TServicesEleve::DateDernierDevoirEleve"};
  // The student's class and group memberships that run to the end of the school year end at
  // `date`; its periods close at `date`.
  TCrochetUnique<void(uint32_t eleve, double date)> CloturerAppartenancesEleve, CloturerPeriodesEleve;
  // Memberships: the class at a date (0: none), the class of the membership with the earliest
  // (`derniere` false) or latest end, the groups over [debut, fin], and a group given or taken
  // over [debut, fin].
  TCrochetUnique<uint32_t(uint32_t eleve, double date)> ClasseDeEleveALaDate{"TServicesEleve::ClasseDeEleveALaDate"};
  TCrochetUnique<uint32_t(uint32_t eleve, bool derniere)> ClasseExtremeDeEleve{"TServicesEleve::ClasseExtremeDeEleve"};
  TCrochetUnique<std::vector<uint32_t>(uint32_t eleve, double debut, double fin)> GroupesDeEleve{"TServicesEleve::GroupesDeEleve"};
  TCrochetUnique<void(uint32_t eleve, uint32_t groupe, double debut, double fin)> AffecterEleveAGroupe,
      RetirerEleveDeGroupe;
  // Labels of the records a student points to (record numbers; absent: empty), and its classes
  // over [debut, fin] in membership order.
  TCrochetUnique<std::string(uint32_t numero)> LibelleClasse, LibelleExamen, LibelleRegime, LibellePays, LibelleGroupe;
  // The student's class membership with the latest end among those over [debut, fin]: its start
  // and end (false when none).
  TCrochetUnique<bool(uint32_t eleve, double debut, double fin, double& debutAppartenance, double& finAppartenance)>
      DerniereAppartenanceClasse{"TServicesEleve::DerniereAppartenanceClasse"};
  TCrochetUnique<std::vector<uint32_t>(uint32_t eleve, double debut, double fin)> ClassesDeEleve{"TServicesEleve::ClassesDeEleve"};
  // The current student has no photo file; the guardian record's persons by mail mode (1 or 2).
  TCrochetUnique<bool(uint32_t eleve)> EstEleveSansPhoto{"TServicesEleve::EstEleveSansPhoto"};
  // The class label that the past years' history keeps for a history student.
  TCrochetUnique<std::string(uint32_t eleve)> LibelleClasseHistorique{
      "TServicesEleve::LibelleClasseHistorique",
      TRempliParRien{"absent, a history student's class label is the one of his record"}};
  TCrochetUnique<bool(uint32_t responsable, uint8_t mode)> ResponsableSelonCourrier{"TServicesEleve::ResponsableSelonCourrier"};
  // Internships: one made for the student with a company and a master (record numbers, 0 none);
  // the company of a master record (0: none).
  TCrochetUnique<void(uint32_t eleve, uint32_t entreprise, uint32_t maitre)> CreerStage{"TServicesEleve::CreerStage"};
  TCrochetUnique<uint32_t(uint32_t maitre)> EntrepriseDuMaitre{"TServicesEleve::EntrepriseDuMaitre"};
};
TServicesEleve& ServicesEleve();

// ---- The table ----
// Registers the table and its requests (start-up).
void InitialiserEleve();
// The student units add their request rows to the table's (`EnregistrerFamilleLignes(TableEleve(), ...)`);
// `OublierRequetesEleve` withdraws them all (tests that reuse the family).
void OublierRequetesEleve();
#define ALIAS_ELEVE(X, t)                                                                                  \
  X(t, Table, TableEleve, InitialiserEleve)                                                                \
  X(t, Courant, EleveCourant, TArticleEleve)                       /* the current record's buffer */       \
  X(t, RechercherParIdent, RechercherEleve)                                                                \
  X(t, RechercherParPosition, PositionnerEleveSurPositionFichier)                                          \
  X(t, DonnerReference, DonnerReferenceEleve)                      /* 0 when none; position kept */        \
  X(t, DonnerIdent, DonnerNumeroEleve)                             /* ident, 0 when none; position kept */ \
  X(t, Existe, ExisteEleve)                                                                                \
  X(t, Texte, DonnerEmailEleve, EMail)                                                                     \
  X(t, Texte, DonnerIdentifiantNationalEleve, INE)                                                          \
  X(t, Nombre, DonnerNombreEleves)                                                                          \
  X(t, CourantExiste, EleveCourantExiste)                                                                   \
  X(t, ChampDe, DonnerDateSortieEleveDeReference, DateSortie, double)
KORVALE_DECLARER_ALIAS(ALIAS_ELEVE)

void InitialiserArticleEleve(TArticleEleve& article);
bool ParcourirEleves(const std::function<bool()>& traitement, int32_t cle = 0);

// The associations the older layouts' internship idents filled while a base was read (student
// record number -> company / master record number), for the after-load conversion.
const std::map<uint32_t, uint32_t>& EntreprisesDeStageLues();
const std::map<uint32_t, uint32_t>& MaitresDeStageLus();
void OublierMaitresDeStageLus();

}  // namespace korvale
