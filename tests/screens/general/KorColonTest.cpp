/*
 * Exercises the global table of list columns, from its creation to a list shown on a form. A
 * helper object builds the table in a fixed order of calls and frees it when it goes out of scope.
 * Searching and reading go together: a successful search or walk step makes a row current, and the
 * accessor then returns that row until the next move. Other tests cover position lookups, the sort
 * table and the per-student table. The last ones apply a kind to a list in a headless session,
 * with a data source that counts which columns are asked for their text.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "foundation/system/DateHeure.h"
#include "screens/general/HoteEcransDeTest.h"
#include "screens/general/KorColon.h"
#include "toolkit/ui/SessionHeadless.h"
#include "ui/InitialisationUI.h"
#include "ui/ReferencesImages.h"
#include "ui/lists/ColonnesTexte.h"

namespace korvale {
namespace {

// The column table after a base is opened by an administration user or a teacher.
struct TColonnesOuvertes {
  // The rows must be created first, since the calls after it work on them. The table is global, so
  // two of these objects must not be alive together; a test that needs several puts each in its
  // own block.
  explicit TColonnesOuvertes(bool administration = true, bool avecENT = true) {
    CreerColonnesListes();
    TraduireTitresColonnes();
    AdapterColonnesAuxDroits(administration, avecENT);
    InitialiserColonnesAffichees();
    InitialiserColonnesAfficheesPresentation1();
  }
  ~TColonnesOuvertes() { LibererColonnesListes(); }
  static int Drapeaux(uint8_t genre, const std::string& nom) {
    // The search moves the current record, so the flags read are those of the row just found. The
    // value -1 stands for a column that does not exist.
    return RechercherColonneListe(genre, nom) ? ColonneListeCourante().Drapeaux : -1;
  }
  static bool Disponible(uint8_t genre, const std::string& nom) { return Drapeaux(genre, nom) & ColonneAffichable; }
  static bool Affichee(uint8_t genre, const std::string& nom) { return Drapeaux(genre, nom) & ColonneAffichee; }
  // The shown columns of a kind, in order.
  static std::vector<std::string> Affichees(uint8_t genre) {
    std::vector<std::pair<int32_t, std::string>> v;
    // The names come out in the order of this walk on key 2.
    for (bool ok = LirePremierXi(ColonnesListes, 2); ok; ok = LireSuivantXi(ColonnesListes, 2))
      if (ColonneListeCourante().GenreListe == genre && (ColonneListeCourante().Drapeaux & ColonneAffichee))
        v.emplace_back(+ColonneListeCourante().Ordre, ColonneListeCourante().NomColonne.Lire());
    std::vector<std::string> noms;
    for (auto& [o, n] : v) noms.push_back(n);
    return noms;
  }
};

TEST(KorColon, TheTableHoldsEveryKindWithItsNamesInOrder) {
  TColonnesOuvertes t;
  const std::map<uint8_t, size_t> attendus = {{0, 6},   {2, 27},  {4, 5},   {6, 17},  {8, 101}, {10, 101}, {11, 101},
                                              {12, 33}, {13, 33}, {14, 27}, {16, 4},  {17, 22}, {19, 25},  {21, 22},
                                              {23, 16}, {25, 19}, {26, 14}, {27, 15}, {28, 14}, {30, 11},  {32, 20}};
  for (auto [genre, nombre] : attendus) {
    size_t n = 0;
    // The comparison adds 0 or 1, so each kind takes one full walk of the table.
    for (bool ok = LirePremierXi(ColonnesListes, 2); ok; ok = LireSuivantXi(ColonnesListes, 2))
      n += ColonneListeCourante().GenreListe == genre;
    EXPECT_EQ(n, nombre) << int(genre);
  }
  ASSERT_TRUE(RechercherColonneListe(8, "coleleveNOM"));   // the name ignores case
  EXPECT_EQ(+ColonneListeCourante().Ordre, 3);
  EXPECT_FALSE(RechercherColonneListe(8, "ColEleveInconnue"));
  // The name has 33 characters. The search keeps the first 30, so XYZ is dropped and the row is
  // still found.
  EXPECT_TRUE(RechercherColonneListe(17, "ColMaitreDeStageActiviteEntrepXYZ"));   // cut to 30
  DefinirDrapeauxColonne(8, "ColEleveInconnue", true, ColonneEditable);             // nothing
}

TEST(KorColon, RightsAndTheBaseDecideWhatMayBeShown) {
  {
    // Administration without ENT keeps the family column and loses the ENT logins. The teacher
    // with ENT in the next block is the mirror case, which shows that the two arguments act
    // separately.
    TColonnesOuvertes administrateur(true, false);
    EXPECT_TRUE(administrateur.Disponible(6, "ColClasseFamille"));
    EXPECT_FALSE(administrateur.Disponible(2, "ColProfLoginENT"));
    EXPECT_FALSE(administrateur.Disponible(3, "ColProfLoginENT"));
    EXPECT_FALSE(administrateur.Disponible(11, "ColEleveResp1LoginENT"));
  }
  {
    TColonnesOuvertes professeur(false, true);
    EXPECT_FALSE(professeur.Disponible(6, "ColClasseFamille"));
    EXPECT_TRUE(professeur.Disponible(2, "ColProfLoginENT"));
    EXPECT_TRUE(professeur.Disponible(11, "ColEleveResp1LoginENT"));
  }
  TColonnesOuvertes t;
  struct TCas {
    uint8_t genre;
    const char* nom;
    bool disponible;
  };
  // Availability depends on the kind as well as on the name: ColEleveResp1Nom is refused for kind
  // 8 and allowed for 11, and ColClasseTauxAbs is refused for 7 and allowed for 6.
  const TCas cas[] = {
      {8, "ColEleveResp1Nom", false},  {9, "ColEleveResp2LoginENT", false}, {10, "ColEleveContact3TelPro", false},
      {8, "ColEleveLogin", true},      {10, "ColEleveDateEntreeClasseGroupe", true},
      {8, "ColEleveDateSortieClasseGroupe", false}, {9, "ColEleveEmargement", false},
      {8, "ColEleveNAbsence", false},  {11, "ColEleveNRetard", false},      {11, "ColEleveResp1Nom", true},
      {8, "ColEleveBidon", false},     {28, "ColEntrepriseBidon", true},    {30, "ColStagiaireBidon", true},
      {7, "ColClasseTauxAbs", false},  {6, "ColClasseTauxAbs", true},       {21, "ColPersonnelMotDePasse", false},
  };
  for (const TCas& c : cas) EXPECT_EQ(t.Disponible(c.genre, c.nom), c.disponible) << int(c.genre) << " " << c.nom;
}

TEST(KorColon, DefaultShownColumns) {
  TColonnesOuvertes t;
  // Kinds 8 and 9 share these ten columns by default. The list applied to a form further down
  // relies on the same number.
  const std::vector<std::string> identite = {"ColEleveNom",      "ColElevePrenom", "ColEleveNaissance", "ColEleveSexe",
                                             "ColEleveClasse",   "ColEleveMajeur", "ColEleveNoNation",  "ColEleveFormation",
                                             "ColEleveGroupes",  "ColEleveOptions"};
  EXPECT_EQ(t.Affichees(8), identite);
  EXPECT_EQ(t.Affichees(9), identite);
  // Both the entry and the exit date are shown for kind 10, although the exit date may not be
  // shown at all for kind 8.
  EXPECT_EQ(t.Affichees(10), (std::vector<std::string>{"ColEleveNom", "ColElevePrenom", "ColEleveDateEntreeClasseGroupe",
                                                       "ColEleveDateSortieClasseGroupe"}));
  EXPECT_EQ(t.Affichees(11), (std::vector<std::string>{"ColEleveNom", "ColElevePrenom", "ColEleveNaissance", "ColEleveClasse"}));
  EXPECT_EQ(t.Affichees(12), (std::vector<std::string>{"ColGEleveNom", "ColGElevePrenom", "ColGEleveOptions",
                                                       "ColGEleveOption1", "ColGEleveOption2"}));
  EXPECT_FALSE(t.Affichee(14, "ColResponsableSituation"));
  EXPECT_TRUE(t.Affichee(14, "ColResponsableNom"));
  EXPECT_FALSE(t.Affichee(19, "ColAbsenceEleveHeures"));
  EXPECT_TRUE(t.Affichee(19, "ColAbsenceEleveMotif"));
  EXPECT_FALSE(t.Affichee(6, "ColClasseBidon"));
}

TEST(KorColon, TitlesAndWidths) {
  TColonnesOuvertes t;
  ASSERT_TRUE(RechercherColonneListe(8, "ColEleveNom"));
  // This is a copy, so the searches that follow cannot change it when they move the current
  // record.
  const TColonneListe c = ColonneListeCourante();
  // Width classes count from 1 and the array from 0, so class 4 is at index 3 and class 6 at index
  // 5.
  EXPECT_EQ(+c.Largeurs[3], 120);   // width class 4
  EXPECT_EQ(+c.Largeurs[5], 200);
  EXPECT_EQ(c.TitreCourt.Lire().size() <= 5, true);
  ASSERT_TRUE(RechercherColonneListe(8, "ColEleveBidon"));
  EXPECT_EQ(+ColonneListeCourante().Largeurs[0], 0);
  EXPECT_EQ(+ColonneListeCourante().Largeurs[9], 16);
  EXPECT_TRUE(ColonneListeCourante().TitreLong.Lire().empty());
  // Without the dictionary a title reads French, not the column's name.
  ASSERT_TRUE(RechercherColonneListe(2, "ColProfPrenom"));
  EXPECT_EQ(ColonneListeCourante().TitreLong.Lire(), "Pr\xE9nom");
  ASSERT_TRUE(RechercherColonneListe(8, "ColEleveNoNation"));
  // Titles hold one byte per character, so this one, with its degree sign, is exactly five long
  // and needs no abbreviation.
  EXPECT_EQ(ColonneListeCourante().TitreCourt.Lire(), "N\xB0 N.");
  EXPECT_EQ(ColonneListeCourante().TitreLong.Lire(), "Num\xE9ro national");
  // A built-in short title longer than five characters is abbreviated, never cut mid-word.
  ASSERT_TRUE(RechercherColonneListe(2, "ColProfClassePrincipale"));
  EXPECT_EQ(ColonneListeCourante().TitreCourt.Lire(), "Cl.PP");
  ASSERT_TRUE(RechercherColonneListe(2, "ColProfFamille"));
  // Four letters and a full stop make the five characters allowed.
  EXPECT_EQ(ColonneListeCourante().TitreCourt.Lire(), "Fami.");
  ASSERT_TRUE(RechercherColonneListe(2, "ColProfEMail"));
  EXPECT_EQ(+ColonneListeCourante().Largeurs[3], 150);   // the common row
}

TEST(KorColon, PositionLookups) {
  // Positions count from 1, which leaves 0 free to mean that the name was not found. Here the
  // position equals the Ordre of the same column in the table.
  EXPECT_EQ(DonnerRangColonneEleve("ColEleveNom"), 3);
  EXPECT_EQ(DonnerRangColonneAffichageEleve("ColAffichageNomEleve"), 1);   // the first occurrence
  EXPECT_EQ(DonnerRangColonneAffichageEleve("ColAffichagedateNaissanceEleve"), 11);
  // The table search accepts coleleveNOM, but this lookup does not ignore case, so a caller must
  // pass the exact spelling.
  EXPECT_EQ(DonnerRangColonneEleve("coleleveNom"), 0);                     // exact comparison
  EXPECT_EQ(DonnerRangColonneClasse("ColClasseFamille"), 15);
  EXPECT_EQ(DonnerRangColonneService("ColServiceJeuCoefficient"), 12);
  EXPECT_EQ(DonnerRangColonneProfesseur("Inconnue"), 0);
}

TEST(KorColon, SortKeysAndSortTables) {
  TTexteCourt<40> cle;
  // Year, month and day are padded to fixed widths, so sorting the keys as text sorts them by
  // date.
  DateVersCleDeTri(cle, EncoderDate(2009, 3, 5));
  EXPECT_EQ(cle.Lire(), "20090305");
  // The key holds 40 characters, and a text of 45 is cut to fit.
  ChaineVersCleDeTri(std::string(45, 'x'), cle);
  EXPECT_EQ(cle.Lire().size(), 40u);
  PXi table = nullptr;
  CreerTableDeTri(table);
  auto ajouter = [&](const char* texte, int32_t numero) {
    // The row is filled in the table's own record buffer and then added from there. Clearing it
    // first keeps fields of the previous row out of the new one.
    TLigneDeTri& l = LigneDeTri(table);
    l = {};
    l.Cle1.Ecrire(texte);
    l.Numero = numero;
    AjouterXi(table);
  };
  ajouter("martin", 1);
  ajouter("Martin", 2);
  ajouter("\xC9mile", 3);   // "Émile"
  ajouter("Zoe", 4);
  // Key 3 puts É (0xC9) first, then Z (0x5A), then M (0x4D). Case is ignored there too: a plain m
  // (0x6D) would come before Z.
  for (int32_t cle : {1, 3}) {
    std::vector<int32_t> ordre;
    for (bool ok = LirePremierXi(table, cle); ok; ok = LireSuivantXi(table, cle)) ordre.push_back(LigneDeTri(table).Numero);
    // Case alone ties: record order in both keys.
    auto un = std::find(ordre.begin(), ordre.end(), 1), deux = std::find(ordre.begin(), ordre.end(), 2);
    EXPECT_EQ(deux - un, 1) << cle;
    const std::vector<int32_t> attendu = cle == 1 ? std::vector<int32_t>{3, 1, 2, 4}    // the user's collation: É with E
                                                  : std::vector<int32_t>{3, 4, 1, 2};   // codes descending: É (0xC9) first
    EXPECT_EQ(ordre, attendu) << cle;
  }
  LibererTableDeTri(table);
  EXPECT_EQ(table, nullptr);
}

TEST(KorColon, ThePerStudentTableKeepsOneRowPerStudent) {
  CreerTableEleveGroupes();
  // The table pointer also gives access to its record buffer, so the row is filled through this
  // cast before it is added.
  auto& l = *reinterpret_cast<TLigneEleveGroupes*>(TableEleveGroupes);
  l = {};
  l.Eleve = 7;
  EXPECT_TRUE(AjouterXi(TableEleveGroupes));
  // The buffer still holds student 7, so this second add is a duplicate and is refused.
  EXPECT_FALSE(AjouterXi(TableEleveGroupes));
  LibererTableEleveGroupes();
  EXPECT_EQ(TableEleveGroupes, nullptr);
}

// Students for the list of kind 8: every column's text is the column's name less "ColEleve".
class TGestionElevesKorColon : public TGestionAffichageListeSecondaire {
 public:
  TGestionElevesKorColon()
      : TGestionAffichageListeSecondaire({"ColEleveNom", "ColElevePrenom", "ColEleveNaissance", "ColEleveSexe",
                                          "ColEleveClasse", "ColEleveMotDePasse"}) {
    IdentsSource = {1, 2, 3};
  }
  // Each request is counted under its column name, which lets a test prove that a column was never
  // asked for. Idents start at 1, so the first entry of noms is only a filler. For other columns
  // the text is the name from its ninth character plus the ident: ColEleveSexe for ident 2 gives
  // "Sexe2". A name of eight characters or fewer gives an empty text.
  void DonnerTexteCellule(const std::string& nom, uint32_t ident, std::string& texte, bool) override {
    ++demandes[nom];
    static const char* const noms[] = {"", "Martin", "Bernard", "Petit"};
    texte = nom == "ColEleveNom" ? noms[ident] : nom.size() > 8 ? nom.substr(8) + std::to_string(ident) : "";
  }
  std::map<std::string, int> demandes;
};

// Members are built in the order of their declaration, so the host and the column table exist
// before the constructor body creates the form and applies a kind to its list.
struct FicheKorColon {
  THoteEcransEssai hote;
  TColonnesOuvertes colonnes;
  TGestionElevesKorColon g;
  TForm* f;
  TLumSortedStringList* liste;
  explicit FicheKorColon(uint8_t genre) {
    InitialiserComposantsUI();
    // The host's size must be set before the sizes are adapted to the window below.
    hote.Largeur = 1024;   // width class 4
    hote.Hauteur = 700;
    AdapterTaillesALaFenetre(false);
    f = new TForm(&Application());
    f->SetName("FicheKorColon");
    f->SetBounds(0, 0, 1000, 160);
    liste = new TLumSortedStringList(f);
    liste->SetParent(f);
    liste->SetAlign(alClient);
    liste->Liste()->SetFixedCols(0);
    liste->Liste()->SetDefaultRowHeight(20);
    // The columns are set up first, then the source is initialised and the rows are filled, all
    // before the form is shown.
    AppliquerGenreListe(*liste, genre, g);
    g.Initialiser();
    ActualiserLignesTexte(*liste->Liste(), g);
    f->Show();
  }
  // The list was created with the form as its owner, so only the form is deleted. This body runs
  // before the members are destroyed, so the source and the column table are still alive while the
  // form goes away.
  ~FicheKorColon() { delete f; }
};

TEST(KorColon, AKindIsAppliedToAListThroughTheTextColumns) {
  // The session is declared before the form so that it is destroyed after it.
  TSessionHeadless s;
  FicheKorColon d(8);
  TLumStringList& l = *d.liste->Liste();
  EXPECT_EQ(l.DonnerNombreColonnes(), 101);
  int visibles = 0;
  // Columns are numbered from 1. Hidden ones stay in the list, so 101 exist and only the ten
  // default ones are visible.
  for (int32_t n = 1; n <= l.DonnerNombreColonnes(); ++n) visibles += l.EstColonneVisible(n);
  EXPECT_EQ(visibles, 10);
  EXPECT_EQ(l.DonnerLargeurColonneParNom("ColEleveNom"), 120);
  EXPECT_EQ(l.DonnerLargeurColonneParNom("ColEleveClasse"), 100);
  EXPECT_TRUE(d.liste->Visible());
  // Pending messages are handled first, so that the image is compared once the form has been
  // drawn.
  s.processMessages();
  VerifierImageReference(s, *d.f, "colonnes_eleves");
}

TEST(KorColon, PasswordColumnsShowAMaskAndGiveNoSortKey) {
  TSessionHeadless s;
  FicheKorColon d(8);
  TLumStringList& l = *d.liste->Liste();
  ASSERT_GE(l.DonnerNumeroColonne("ColEleveMotDePasse"), 1);   // name and place stay
  EXPECT_EQ(l.DonnerLargeurColonneParNom("ColEleveMotDePasse"), 150);
  // This column is not among the default ones. It has to be visible and repainted, or the absence
  // of requests would prove nothing.
  l.DefinirColonneVisibleParNom("ColEleveMotDePasse", true);
  d.f->Repaint();
  // count is used here because operator[] would insert the name that must be absent. The name
  // column on the next line shows that painting did ask for texts.
  EXPECT_EQ(d.g.demandes.count("ColEleveMotDePasse"), 0u);   // never asked for its text
  EXPECT_GT(d.g.demandes["ColEleveNom"], 0);
  d.liste->SetNombreTris(1);
  d.liste->DefinirColonneTri(1, "ColEleveMotDePasse");
  // The handler is called directly with the password column as the only sort. The sort falls back
  // to the name column, and the password text is still not requested.
  d.liste->SurTrierColonnes(d.liste, TriChange1);
  EXPECT_EQ(d.g.ColonneTri1, "ColEleveNom");
  EXPECT_EQ(d.g.demandes.count("ColEleveMotDePasse"), 0u);
  // The names cover a short form ending in MDP, the long form at the end, and the long form
  // followed by more text.
  for (const char* nom : {"ColEleveResp1MDP", "ColResponsableMotDePasse", "ColProfMotDePasseInternet"})
    EXPECT_TRUE(EstColonneMotDePasse(nom)) << nom;
  EXPECT_FALSE(EstColonneMotDePasse("ColEleveNom"));
}

}  // namespace
}  // namespace korvale
