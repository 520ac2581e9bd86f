/*
 * Keeps two linked tables: school exams, and the relations that tie an exam to a subject family
 * with its order, code, coefficient and marks. Start-up registers both tables from constant
 * descriptions, then installs the deletion cascades, the exam label service and a step run after
 * each read. The default relations come from a compact matrix expanded once in memory, whose rows
 * point to exams and families by their position in fixed arrays. Exams must therefore exist before
 * their relations are created, because each relation is resolved to record numbers by searching
 * for the exam's name and description. Creation always goes through the same two functions,
 * whether asked by a request or by the defaults.
 */
#include "domain/grades/KorExamenScolaire.h"

#include <array>
#include <vector>

#include "domain/structure/ContexteRequete.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorMetaMatiere.h"
#include "foundation/text/Traduction.h"
#include "foundation/values/Octets.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/MonoFichier.h"
#include "network/orders/NetTraitement.h"

namespace korvale {

// One list feeds the field table, then is undefined. Position is absent from it, though it is a
// member of the record.
#define CHAMPS_EXAMEN(X) \
  X(Ident, champ::Valeur) X(Nom, champ::Texte) X(Serie, champ::Texte) X(Description, champ::Texte) X(Option, champ::Texte)
KORVALE_CHAMPS_TABLE(ChampExamen, TArticleExamenScolaire, CHAMPS_EXAMEN)
#undef CHAMPS_EXAMEN
#define CHAMPS_EXAMEN_MATIERE(X)                                                                           \
  X(Ident, champ::Valeur) X(Examen, champ::Reference(".EXA").Effacer()) X(MetaMatiere, champ::Reference(".MTM").Effacer())      \
      X(Ordre, champ::Valeur) X(Code, champ::Texte) X(Coefficient, champ::Valeur) X(Option, champ::Valeur) \
          X(Exclu, champ::Valeur)
KORVALE_CHAMPS_TABLE(ChampExamenMatiere, TArticleExamenMatiere, CHAMPS_EXAMEN_MATIERE)
#undef CHAMPS_EXAMEN_MATIERE

namespace {
using AEx = TArticleExamenScolaire;
using ARem = TArticleExamenMatiere;
// Declared ahead because the constant table descriptions below take their addresses, while the
// bodies need the matrix and helpers defined later.
void CreerExamensParDefautDansBrackets();
void CreerExamensMatieresParDefautDansBrackets();

// 208 is the sum of the listed fields: 4 for Ident, then 21 + 51 + 81 + 51 for the texts. The
// record in memory takes 212, as it also holds the 4 bytes of Position.
constexpr TDispositionFichier DISPOSITIONS_EXAMEN[] = {{{}, 208}};
// This first entry is the one searched as key 2, so key numbers are the array index plus 2.
// Reordering the entries would change what the searches by number find.
constexpr TCleTable CLES_EXAMEN[] = {{true,
                                      {KORVALE_SEGMENT(AEx, Nom, ComparerChainesSansCasse),
                                       KORVALE_SEGMENT(AEx, Description, ComparerChainesSansCasse)}}};
// The families refuse the engine's list deletion (no other code past it is served).
inline constexpr TRequeteTable REFUS_SUPPRESSION_LISTE = {0x0301, {}, Refuser};
// 0x0100: name (21), series (51), description (81), option (51), each length-prefixed.
constexpr TChampRequete LU_CREATION_EXAMEN[] = {lu::Texte(20), lu::Texte(50), lu::Texte(80), lu::Texte(50)};
// The indexes given to Texte follow the order of the field list above, so both must change
// together.
constexpr TRequeteTable REQUETES_EXAMEN[] = {
    {0x0100, LU_CREATION_EXAMEN,
     [](TContexteRequete& r) { return CreerExamenScolaire(r.Texte(0), r.Texte(1), r.Texte(2), r.Texte(3)); }},
    REFUS_SUPPRESSION_LISTE};

// The listed fields add up to 24: five 4-byte values counting Code with its length byte, 2 for the
// coefficient and 1 for each mark. Position makes it 28 in memory.
constexpr TDispositionFichier DISPOSITIONS_EXAMEN_MATIERE[] = {{{}, 24}};
// Key 2 identifies the pair and is unique. Key 3 sorts the relations of one exam by their order
// and is not unique, so two subjects of an exam may share an order.
constexpr TCleTable CLES_EXAMEN_MATIERE[] = {
    {true, {KORVALE_SEGMENT(ARem, Examen, ComparerCardinaux), KORVALE_SEGMENT(ARem, MetaMatiere, ComparerCardinaux)}},
    {false, {KORVALE_SEGMENT(ARem, Examen, ComparerCardinaux), KORVALE_SEGMENT(ARem, Ordre, ComparerEntiers)}}};
// 0x0100: exam and family idents, order, code (4 bytes), coefficient, option and excluded marks.
constexpr TChampRequete LU_CREATION_EXAMEN_MATIERE[] = {lu::Reference(".EXA"), lu::Reference(".MTM"), lu::Entier,
                                                        lu::Texte(3), lu::Mot, lu::Octet, lu::Octet};
constexpr TRequeteTable REQUETES_EXAMEN_MATIERE[] = {
    {0x0100, LU_CREATION_EXAMEN_MATIERE,
     [](TContexteRequete& r) {
       // The request carries the exam first and the family second, whereas the function takes the
       // family first, hence index 1 before index 0. The coefficient (4) and code (3) also come
       // last here. A zero reference answers false without entering the function.
       return r.Reference(0) != 0 && r.Reference(1) != 0 &&
              CreerExamenMatiere(r.Reference(1), r.Reference(0), r.I32(2), r.U8(5), r.U8(6), r.U16(4), r.Texte(3));
     }},
    REFUS_SUPPRESSION_LISTE};
}  // namespace

// The description joins the pieces above: fields, layout, keys, default creator and requests.
// Being constexpr, it can be checked by the assertion that follows at compile time.
inline constexpr TDescriptionTable DESCRIPTION_EXAMEN_SCOLAIRE = {
    .Extension = ".EXA", .Code = 4, .Compteur = 2, .Famille = 0x0F, .TailleMemoire = sizeof(AEx),
    .Champs = ChampExamen::CHAMPS, .Dispositions = DISPOSITIONS_EXAMEN, .Cles = CLES_EXAMEN,
    .CreerParDefaut = CreerExamensParDefautDansBrackets, .Requetes = REQUETES_EXAMEN};
static_assert(EstDescriptionValide(DESCRIPTION_EXAMEN_SCOLAIRE));
inline constexpr TDescriptionTable DESCRIPTION_EXAMEN_MATIERE = {
    .Extension = ".REM", .Code = 21, .Compteur = 18, .Famille = 0x1A, .TailleMemoire = sizeof(ARem),
    .Champs = ChampExamenMatiere::CHAMPS, .Dispositions = DISPOSITIONS_EXAMEN_MATIERE, .Cles = CLES_EXAMEN_MATIERE,
    .CreerParDefaut = CreerExamensMatieresParDefautDansBrackets, .Requetes = REQUETES_EXAMEN_MATIERE};
static_assert(EstDescriptionValide(DESCRIPTION_EXAMEN_MATIERE));

// ---------------------------------------------------------------- defaults

const TExamenParDefaut EXAMENS_PAR_DEFAUT[NOMBRE_EXAMENS_PAR_DEFAUT] = {
    {"SC-LV2", "coll\xE8ge option LV2", "coll\xE8ge, option LV2, option facultative Latin", "Option facultative Latin"},
    {"SC-LV2", "coll\xE8ge option LV2", "coll\xE8ge, option LV2, option facultative Grec", "Option facultative Grec"},
    {"SC-LV2", "coll\xE8ge option LV2", "coll\xE8ge, option LV2, option facultative Langue r\xE9gionale",
     "Option facultative Langue r\xE9gionale"},
    {"SC DP6", "coll\xE8ge option d\xE9" "couverte professionnelle",
     "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Langue r\xE9gionale",
     "Option facultative Langue r\xE9gionale"},
    {"SC DP6", "coll\xE8ge option d\xE9" "couverte professionnelle",
     "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative LV2", "Option facultative LV2"},
    {"SP", "professionnelle sans option", "professionnelle LV1 sans option ", "Candidat inscrit en LV1"},
    {"SP", "professionnelle sans option", "professionnelle Sciences Physiques sans option",
     "Candidat inscrit en Sc. Physiques"},
    {"SPA", "professionnelle, option agricole", "professionnelle, option agricole", ""},
    {"ST", "technologique, sans option", "technologique, sans option", ""},
    {"STA", "technologique, option agricole", "technologique, option agricole", ""},
    {"SC-LV2", "coll\xE8ge option LV2", "coll\xE8ge, option LV2, sans option facultative", "Sans option facultative"},
    {"SC DP6", "coll\xE8ge option d\xE9" "couverte professionnelle",
     "coll\xE8ge, option d\xE9" "couverte professionnelle, sans option facultative", "Sans option facultative"},
    {"SC-LV2", "coll\xE8ge option LV2", "coll\xE8ge, option LV2, option facultative d\xE9" "couverte professionnelle",
     "Option facultative d\xE9" "couverte professionnelle 3h"},
    {"SC DP6", "coll\xE8ge option d\xE9" "couverte professionnelle",
     "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Latin", "Option facultative Latin"},
    {"SC DP6", "coll\xE8ge option d\xE9" "couverte professionnelle",
     "coll\xE8ge, option d\xE9" "couverte professionnelle, option facultative Grec", "Option facultative Grec"},
    {"SP DP6", "professionnelle, option d\xE9" "couverte professionnelle",
     "professionnelle LV1 option d\xE9" "couverte professionnelle", "Candidat inscrit en LV1"},
    {"SP DP6", "professionnelle, option d\xE9" "couverte professionnelle",
     "professionnelle Sciences Physiques option d\xE9" "couverte professionnelle", "Candidat inscrit en Sc. Physiques"},
    {"ST DP6", "technologique, option d\xE9" "couverte professionnelle",
     "technologique, option d\xE9" "couverte professionnelle", ""},
};

namespace {

// The default matrix as its rows: for one standard family (its rank in MATIERES_STANDARD), the
// exams (numbers from 1, ranges "a-b", separated by commas) that examine it with the same entry.
struct TLigneMatrice {
  // Counted from 0, unlike the exam numbers of the next field.
  uint8_t Famille;
  const char* Examens;
  int32_t Ordre;
  const char* Code;
  // In 256ths: 256 counts once, 512 twice and 768 three times.
  uint16_t Coefficient = 256;
  uint8_t Option = 0, Exclu = 0;
};
constexpr uint8_t OPT = 1, EXC = 1;  // the option and excluded-from-total marks
// A family takes several rows when its order, code or coefficient changes with the exam. Family 5
// has order 6 in exams 1-5, 9-15 and 18, but order 5 in 6-8, 16 and 17. If two rows named the same
// family and exam, the later one would replace the earlier.
const TLigneMatrice LIGNES_MATRICE[] = {
    {0, "1-18", 1, "101"},
    {1, "1-18", 2, "102"},
    {2, "1-6,8-16,18", 3, "103"},
    {3, "1-5,11-15", 4, "104"},
    {4, "1-5,11-15", 5, "105"},
    {5, "1-5,9-15,18", 6, "106"},
    {5, "6-8,16,17", 5, "106"},
    {6, "1-5,11-15", 7, "107"},
    {7, "1-5,11-15", 8, "108"},
    {8, "1-5,11-15", 9, "109"},
    {8, "6,7", 7, "108", 768},
    {8, "8", 7, "108"},
    {8, "9", 8, "108", 512},
    {8, "16,17", 7, "108", 512},
    {8, "18", 8, "108"},
    {9, "1-3,11,13", 10, "110"},
    {9, "4,5", 12, "113", 256, OPT},
    {10, "1,14", 12, "113", 256, OPT},
    {11, "2,15", 12, "113", 256, OPT},
    {12, "3", 12, "113", 256, OPT},
    {13, "1-5,13-15", 13, "121", 256, 0, EXC},
    {13, "11,12", 12, "121", 256, 0, EXC},
    {14, "1-5,13-15", 14, "122", 256, 0, EXC},
    {14, "11,12", 13, "122", 256, 0, EXC},
    {15, "7,17", 3, "104"},
    {15, "8", 9, "110"},
    {15, "9,10,18", 4, "104"},
    {16, "6,7,16,17", 4, "105"},
    {17, "6,7,16,17", 6, "107"},
    {17, "9,18", 7, "107"},
    {18, "6,7", 9, "121", 256, 0, EXC},
    {18, "8,10,18", 11, "121", 256, 0, EXC},
    {18, "9,16,17", 10, "121", 256, 0, EXC},
    {19, "8", 4, "105"},
    {19, "9,10,18", 5, "105"},
    {20, "8", 6, "107"},
    {20, "10", 7, "107"},
    {21, "8", 8, "109"},
    {21, "10", 8, "108"},
    {22, "10", 9, "109"},
    {23, "4,5,12,14,15", 10, "110", 512},
    {23, "16,17", 8, "111", 768},
    {23, "18", 9, "110", 512},
    {24, "13", 12, "113", 256, OPT},
    {25, "1-5,11-15", 11, "112"},
    {25, "6,7", 8, "112"},
    {25, "8,10,18", 10, "112"},
    {25, "9,16,17", 9, "112"},
    {26, "1-5,13-15", 15, "114", 256, OPT, EXC},
    {26, "6,7", 10, "114", 256, OPT, EXC},
    {26, "8,9,16,17", 11, "114", 256, OPT, EXC},
    {26, "10,18", 12, "114", 256, OPT, EXC},
    {26, "11,12", 14, "114", 256, OPT, EXC},
    {27, "1-5,13-15", 16, "115", 256, OPT, EXC},
    {27, "6,7", 11, "115", 256, OPT, EXC},
    {27, "8,9,16,17", 12, "115", 256, OPT, EXC},
    {27, "10,18", 13, "115", 256, OPT, EXC},
    {27, "11,12", 15, "115", 256, OPT, EXC},
};

using TMatrice = std::array<std::array<TEntreeExamenMatiere, NOMBRE_EXAMENS_PAR_DEFAUT>, NOMBRE_MATIERES_EXAMENS>;

// Filled once, before the first default rows, from its rows.
const TMatrice& MatriceExamensMatieres() {
  // A local static is initialized on the first call only; later calls return the same matrix by
  // reference.
  static const TMatrice matrice = [] {
    TMatrice m;  // each entry with its default values (clang 14 crashes on `m{}` here)
    for (const TLigneMatrice& l : LIGNES_MATRICE) {
      const std::string examens = l.Examens;
      size_t i = 0;
      // "1-6,8-16,18" is cut at i = 0, 4 and 9 into "1-6", "8-16" and "18". The last piece has no
      // comma, so its end is the string's length, 11, and i becomes 12, which stops the loop.
      while (i < examens.size()) {
        size_t fin = examens.find(',', i);
        if (fin == std::string::npos) fin = examens.size();
        const std::string morceau = examens.substr(i, fin - i);
        const size_t tiret = morceau.find('-');
        // Without a dash, tiret is npos and substr keeps the whole piece, so "18" gives 18 for
        // both bounds. An empty or non-numeric piece would make stoi throw.
        const int premier = std::stoi(morceau.substr(0, tiret));
        const int dernier = tiret == std::string::npos ? premier : std::stoi(morceau.substr(tiret + 1));
        // Exam numbers start at 1 and columns at 0, hence e - 1. The indexing is unchecked: rows
        // must keep families below 28 and exams within 1 to 18.
        for (int e = premier; e <= dernier; ++e)
          m[l.Famille][size_t(e - 1)] = {l.Ordre, l.Code, l.Coefficient, l.Option, l.Exclu};
        i = fin + 1;
      }
    }
    return m;
  }();
  return matrice;
}

// Gives one null result for both an unregistered table and one whose Xi() is null, so callers need
// a single test.
TTableDomaine* TableMetaMatieres() {
  TTableDomaine* t = DonnerTableDomaine(".MTM");
  return t != nullptr && t->Xi() != nullptr ? t : nullptr;
}

// The record number of default exam `e` (key 2: name and description), 0 when absent.
uint32_t ReferenceExamenParDefaut(size_t e) {
  // Only the two fields of key 2 are filled, since the search compares nothing else. The record
  // number is read before `position` is destroyed, because the return value is computed first.
  TTableDomaine& t = TableExamenScolaire();
  AEx modele{};
  modele.Nom.Ecrire(EXAMENS_PAR_DEFAUT[e].Nom);
  modele.Description.Ecrire(EXAMENS_PAR_DEFAUT[e].Description);
  TTableDomaine::TPosition position(t);
  return t.Rechercher(2, reinterpret_cast<const uint8_t*>(&modele)) ? t.NumeroCourant() : 0;
}

// The place of a row in the array is its exam number in the matrix: the first row is exam 1,
// column 0. Inserting or moving a row shifts the meaning of every matrix range after it.
void CreerExamensParDefautDansBrackets() {
  for (const TExamenParDefaut& e : EXAMENS_PAR_DEFAUT)
    CreerExamenScolaire(e.Nom, e.Serie, e.Description, e.Option);  // an existing pair is refused by key 2
}

// Must run after the default exams have been created, since an exam that cannot be found is
// skipped without an error.
void CreerExamensMatieresParDefautDansBrackets() {
  if (TableMetaMatieres() == nullptr || TableExamenScolaire().Xi() == nullptr) return;
  const TMatrice& m = MatriceExamensMatieres();
  for (size_t f = 0; f < NOMBRE_MATIERES_EXAMENS; ++f) {
    // A standard family missing from the base gives 0, and its whole matrix row is passed over.
    const uint32_t famille = DonnerReferenceMetaMatiereDeCode(MATIERES_STANDARD[f].Code);
    if (famille == 0) continue;
    for (size_t e = 0; e < NOMBRE_EXAMENS_PAR_DEFAUT; ++e) {
      const TEntreeExamenMatiere& entree = m[f][e];
      // Entries that no matrix row filled keep an empty code, which is the sign that the exam does
      // not include this family.
      if (entree.Code.empty()) continue;
      const uint32_t examen = ReferenceExamenParDefaut(e);
      if (examen != 0)
        CreerExamenMatiere(famille, examen, entree.Ordre, entree.Option, entree.Exclu, entree.Coefficient, entree.Code);
    }
  }
}

// Every relation of the table whose field `champ` holds `numero`.
void SupprimerRelationsAvec(uint32_t ARem::*champ, uint32_t numero) {
  // The member pointer lets one walk serve both deletions, by exam and by subject family. The
  // callback answers false after each record so that the walk goes on, as several relations can
  // match.
  TTableDomaine& t = TableExamenMatiere();
  if (t.Xi() == nullptr) return;
  t.Parcourir([&] {
    if (ExamenMatiereCourant().*champ == numero) t.Supprimer();
    return false;
  });
}

}  // namespace

// Unlike the filling loop, this access is checked: an index out of range throws std::out_of_range.
// Entry (8, 5) is the sixth exam of family 8: order 7, code "108", coefficient 768.
const TEntreeExamenMatiere& DonnerEntreeMatriceExamensMatieres(size_t famille, size_t examen) {
  return MatriceExamensMatieres().at(famille).at(examen);
}

void InitialiserExamenScolaire() {
  // Expands the matrix at start-up, so an unreadable row would show here and not at the first
  // creation.
  MatriceExamensMatieres();
  // Relations refer to subject families, so that table is registered first if nothing has done it
  // yet.
  if (DonnerTableDomaine(".MTM") == nullptr) InitialiserMetaMatiere();
  TTableDomaine& examens = EnregistrerTableDomaine(DESCRIPTION_EXAMEN_SCOLAIRE);
  // An exam's relations go with it (the classes and students that designate it lose it by their
  // fields' rules).
  examens.DefinirCascadeSuppression(
      [] { SupprimerRelationsAvec(&ARem::Examen, TableExamenScolaire().NumeroCourant()); });
  // Registered after the exams it refers to. The cascade above names this table only inside its
  // lambda, which looks it up when an exam is deleted.
  EnregistrerTableDomaine(DESCRIPTION_EXAMEN_MATIERE);
  CrochetsMetaMatiere().FamilleSupprimee.Enregistrer("KorExamenScolaire", [](uint32_t famille) {
    SupprimerRelationsAvec(&ARem::MetaMatiere, famille);
  });
  // The comma operator stores the label, then yields true for SurReference. If the callback does
  // not run, the label stays empty.
  ServicesEleve().LibelleExamen.Installer("KorExamenScolaire", [](uint32_t examen) {
    std::string libelle;
    TableExamenScolaire().SurReference(examen, [&] { return libelle = DonnerLibelleExamenScolaire(true), true; });
    return libelle;
  });
  // The rebuild needs the version of the file read: the after-read step gives it (the after-load
  // step runs with none, would take every base for the oldest and rebuild the pairs at each load).
  // A teacher's file merged into a live base rebuilds nothing of the base.
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [](const TypeVersion& version, TNetBase*) {
    if (!EstModeFichierProfesseur()) ConvertirExamensMatieres(version);
  });
}

// These lines define the short functions listed in the header, such as the current-record
// accessors and the default creators used here. The list also drives the declarations, so a new
// function is added there.
KORVALE_DEFINIR_ALIAS(ALIAS_EXAMEN_SCOLAIRE, TableExamenScolaire, DESCRIPTION_EXAMEN_SCOLAIRE, ChampExamen)
KORVALE_DEFINIR_ALIAS(ALIAS_EXAMEN_MATIERE, TableExamenMatiere,
                      DESCRIPTION_EXAMEN_MATIERE, ChampExamenMatiere)

// ---------------------------------------------------------------- exams

bool CreerExamenScolaire(std::string_view nom, std::string_view serie, std::string_view description,
                         std::string_view option) {
  // Position and Ident stay at zero; the caller supplies only the four texts. The result is that
  // of Creer, false for a name and description already present.
  AEx a{};
  a.Nom.Ecrire(nom);
  a.Serie.Ecrire(serie);
  a.Description.Ecrire(description);
  a.Option.Ecrire(option);
  return TableExamenScolaire().Creer(reinterpret_cast<const uint8_t*>(&a));
}
// Works on the current exam, so the caller must position the table first, as the label service
// does through SurReference.
std::string DonnerLibelleExamenScolaire(bool avecSerie) {
  const AEx& a = ExamenScolaireCourant();
  return Traduire("KorExamenScolaireSerie") + " " + (avecSerie ? a.Serie.Lire() : a.Description.Lire());
}
// Recognizes the exam by its exact description, compared with default rows 6 and 16 (exams 7 and
// 17). A reworded description, or one differing only in case, answers false. So does an exam not
// found, as its description stays empty here.
bool EstExamenSciencesPhysiques(uint32_t examen) {
  std::string description;
  TableExamenScolaire().SurReference(examen, [&] { return description = ExamenScolaireCourant().Description.Lire(), true; });
  return description == EXAMENS_PAR_DEFAUT[6].Description || description == EXAMENS_PAR_DEFAUT[16].Description;
}

// ---------------------------------------------------------------- exam subjects

bool CreerExamenMatiere(uint32_t metaMatiere, uint32_t examen, int32_t ordre, uint8_t option, uint8_t exclu,
                        uint16_t coefficient, std::string_view code) {
  // The checks run from left to right, so the family table is tested for null before it is asked
  // for the record.
  TTableDomaine& t = TableExamenMatiere();
  if (examen == 0 || metaMatiere == 0 || !TableExamenScolaire().Existe(examen) || TableMetaMatieres() == nullptr ||
      !TableMetaMatieres()->Existe(metaMatiere)) {
    // The refusal is signalled to the table as well as returned to the caller.
    t.RefuserCreation();
    return false;
  }
  ARem a{};
  a.Examen = examen;
  a.MetaMatiere = metaMatiere;
  a.Ordre = ordre;
  a.Code.Ecrire(code);
  a.Coefficient = coefficient;
  a.Option = option;
  a.Exclu = exclu;
  // Key 2 reads only Examen and MetaMatiere, so a different order or code does not make a new
  // pair.
  if (t.Rechercher(2, reinterpret_cast<const uint8_t*>(&a))) {
    // The pair exists: it stays as stored, and the creation counts as done.
    TTraitementEnCours traitement(t.CodeRequete(OP_CREER));
    // The values passed in are dropped. A relation stored with coefficient 512 stays at 512 when
    // the defaults ask for 256, so running them again keeps edited values.
    t.RepondreCreation(true);
    return true;
  }
  return t.Creer(reinterpret_cast<const uint8_t*>(&a));
}

bool ParcourirMatieresDeLExamen(const std::function<bool()>& traitement) {
  TTableDomaine& t = TableExamenMatiere();
  ARem modele{};
  // The lowest possible order makes the key 3 search start before all relations of the exam, even
  // those with a negative order.
  modele.Ordre = INT32_MIN;
  TTableDomaine* familles = TableMetaMatieres();
  return t.ParcourirNumeros(NumerosParChamp(t, 3, &ARem::Examen, TableExamenScolaire().NumeroCourant(), modele), [&] {
    // Loads the relation's family before the callback, which can then read the family table
    // directly. If the family is missing, the load is skipped and the callback still runs.
    if (familles != nullptr && familles->Existe(ExamenMatiereCourant().MetaMatiere))
      LireArticleXi(familles->Xi(), ExamenMatiereCourant().MetaMatiere);
    return traitement();
  });
}

void ConvertirExamensMatieres(const TypeVersion& version) {
  TTableDomaine& t = TableExamenMatiere();
  const auto& reparation = CrochetsExamen().ReparationDemandee;
  if (t.Xi() == nullptr || (!EstVersionAnterieure(version, {9, 0, 1, 0}) && !(reparation && reparation()))) return;
  TModificationBase modification;
  // Deletion has to come first, because creation leaves existing pairs untouched and the old
  // values would remain. Changes made to relations are lost, and relations of exams outside the
  // defaults are not created again.
  t.Parcourir(SupprimerExamenMatiere);
  CreerExamensMatieresParDefaut();
}

}  // namespace korvale
