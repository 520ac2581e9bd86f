// The column importer: the report, the preview and the field menu.
#include <gtest/gtest.h>

#include "exchange/EchangesDeTest.h"
#include "exchange/bases/ImportEssai.h"
#include "toolkit/ui/Menus.h"

namespace korvale {
namespace {

using test::TImportEssai;

TEST(ImportationEnColonnes, Report) {
  // This object collects the messages shown, so the report can be checked both as returned and as
  // displayed.
  test::TMessagesEchanges messages;
  auto import = TImport::Creer<TImportEssai>();
  import->NomProduit = "KORVALE";
  import->LibelleDonnees = "classe(s)";
  // The wording depends on which counts are present. When only other records were created, the
  // long form is used with both main counts at 0, so that the list of creations has a sentence to
  // follow.
  struct Cas {
    const char* nom;
    int creations, modifications, autres;
    std::string attendu;
  } cas[] = {
      {"nothing", 0, 0, 0, "Aucune donn\xE9" "e import\xE9" "e."},
      {"created and others", 3, 0, 2,
       "KORVALE a import\xE9 avec succ\xE8s 3 classe(s).\r\nPour cela il a cr\xE9\xE9 :\r\n2 niveau(x)."},
      {"modified only", 0, 4, 0, "KORVALE a modifi\xE9 avec succ\xE8s 4 classe(s)."},
      {"others only", 0, 0, 1,
       "KORVALE a import\xE9 0 classe(s) et modifi\xE9 0 classe(s) avec succ\xE8s.\r\nPour cela il a cr\xE9\xE9 :\r\n1 niveau(x)."},
      {"both", 1, 2, 0, "KORVALE a import\xE9 1 classe(s) et modifi\xE9 2 classe(s) avec succ\xE8s."},
  };
  for (const auto& c : cas) {
    // Counts of zero are skipped, so the first case reports on counters that were never touched.
    if (c.creations) import->CompterCreation("classe(s)", c.creations);
    if (c.modifications) import->CompterModification("classe(s)", c.modifications);
    if (c.autres) import->CompterCreation("niveau(x)", c.autres);
    // Showing the report also empties the counters. Each case relies on this, since the same
    // importer serves for all of them.
    EXPECT_EQ(import->AfficherBilan(), c.attendu) << c.nom;
    EXPECT_TRUE(import->Compteurs.empty());
    EXPECT_EQ(messages.Messages.back(), c.attendu);
  }
  // Each count wraps within its 16 bits.
  import->CompterCreation("x", 0xFFFF);
  import->CompterCreation("x", 2);
  import->CompterModification("x", 1);
  // Creations use the low 16 bits: 0xFFFF + 2 wraps to 1. The carry must not reach the high 16
  // bits, which hold the single modification.
  EXPECT_EQ(import->Compteurs["x"], 0x00010001u);
}

// An importer with a limited, a mandatory and a yes/no field, that counts the lines it sees
// and creates nothing while previewed.
class TImportApercu : public TImportEssai {
 public:
  void DeclarerChamps() override {
    // NOM is mandatory and limited to 5 characters; CODE is mandatory too, and its -1 sets no
    // limit.
    AjouterChaine("NOM", true, "", "Nom", 5, true);
    AjouterChaine("CODE", true, "", "Code", -1, false);
    AjouterBooleen("FAC", false, "", "Facultatif", false);
  }
  void ImporterLigne(int32_t, TCorrespondanceImport&) override {
    ++LignesVues;
    // The line method also runs in a preview, so an importer that counts for itself has to test
    // this flag.
    if (!EnSimulation) CompterCreation("x", 1);
  }
  int LignesVues = 0;
};

// The order of the members matters: the source keeps the address of the stream, which must be
// built before it and destroyed after it.
struct TApercu {
  TFluxMemoire Flux;
  TSourceImportTxt Source;
  std::unique_ptr<TImportApercu> Import = TImport::Creer<TImportApercu>();
  std::unique_ptr<TCorrespondanceImport> Correspondance;
  explicit TApercu(const std::string& texte) : Flux(texte), Source(&Flux, ';', 0) {
    // The columns exist from here on but have no field yet; each test associates those it needs
    // before calling Simuler.
    Source.DefinirColonnes(Correspondance);
  }
  std::unique_ptr<TImportSimulation> Simuler() {
    auto simulation = TImport::Creer<TImportSimulation>(*Import, *Correspondance);
    Import->Simuler(*simulation, Source);
    return simulation;
  }
};

TEST(ImportationEnColonnes, PreviewMarksCellsAndChangesNothing) {
  TApercu apercu("abcdefg;X;oui\r\n;;peut-etre\r\nab;Y;");
  apercu.Correspondance->Associer("1", apercu.Import->TrouverChamp("NOM"));
  apercu.Correspondance->Associer("2", apercu.Import->TrouverChamp("CODE"));
  apercu.Correspondance->Associer("3", apercu.Import->TrouverChamp("FAC"));
  auto simulation = apercu.Simuler();
  ASSERT_EQ(simulation->NombreLignes(), 3);
  EXPECT_FALSE(apercu.Import->EnSimulation);
  EXPECT_TRUE(apercu.Import->Compteurs.empty());

  std::string message, texte;
  // 9 is none of the statuses expected below, so a call that left the status unwritten would be
  // noticed.
  uint8_t statut = 9;
  // Line 1: a too-long value is corrected; the line is kept and the importer sees it.
  simulation->DonnerInfosCellule("1", 1, &message, &statut, &texte);
  EXPECT_EQ(statut, 1);
  // The cell still shows the seven characters read, not the corrected value, so the user can see
  // what was too long.
  EXPECT_EQ(texte, "abcdefg");
  EXPECT_NE(message.find("trop longue"), std::string::npos);
  EXPECT_EQ(simulation->Lignes[0]->DonnerStatut(0), 0);
  // Line 2: two mandatory values empty: a two-line message on the line, shown on every cell.
  simulation->DonnerInfosCellule("3", 2, &message, &statut, &texte);
  EXPECT_EQ(statut, 4);
  EXPECT_EQ(texte, "peut-etre");
  EXPECT_EQ(message, "Le champ obligatoire \"Nom\" est vide\r\nLe champ obligatoire \"Code\" est vide");
  // The cell's own status is 3, for a text that is neither yes nor no. DonnerInfosCellule gave 4
  // above because the line's fault takes precedence over the cell's.
  EXPECT_EQ(simulation->Lignes[1]->DonnerStatut(3), 3);
  // Line 3: nothing to say.
  simulation->DonnerInfosCellule("2", 3, &message, &statut, &texte);
  EXPECT_EQ(statut, 0);
  EXPECT_EQ(texte, "Y");
  EXPECT_EQ(apercu.Import->LignesVues, 2);
}

TEST(ImportationEnColonnes, MappingErrorsMarkEveryLine) {
  TApercu apercu("a;b\r\nc;d");
  // CODE is left without a column although it is mandatory, which is an error of the mapping
  // itself and not of a line.
  apercu.Correspondance->Associer("1", apercu.Import->TrouverChamp("NOM"));
  auto simulation = apercu.Simuler();
  EXPECT_EQ(simulation->NbErreursCorrespondance, 1);
  ASSERT_EQ(simulation->NombreLignes(), 2);
  for (int ligne = 1; ligne <= 2; ++ligne) {
    std::string message;
    uint8_t statut = 0;
    // Column 2 has no field, yet it carries the message as well. The text is not wanted here, and
    // a null pointer is accepted for it.
    simulation->DonnerInfosCellule("2", ligne, &message, &statut, nullptr);
    EXPECT_EQ(statut, 5);
    EXPECT_NE(message.find("\"Code\" n'est pas sp\xE9" "cifi\xE9"), std::string::npos);
  }
  // With a faulty mapping no line is handed to the importer, though both still appear in the
  // preview.
  EXPECT_EQ(apercu.Import->LignesVues, 0);
}

class TImportMenu : public TImportEssai {
 public:
  void DeclarerChamps() override {
    AjouterChaine("NOM", false, "", "Nom", -1, false);
    AjouterChaine("P1", false, "", "Premier", -1, false);
    AjouterChaine("P2", false, "", "Second", -1, false);
    AjouterChaine("P3", false, "", "Troisi\xE8me", -1, false);
    AjouterChaine("TEL", false, "", "T\xE9l\xE9phone", -1, false);
    // TEL belongs to the set, so the menu must show it under Responsable and not at the top level.
    AjouterEnsemble("RESP", "Responsable", {"TEL"}, true);
    DefinirCheminChamp("P1", {"A", "B"});
    DefinirCheminChamp("P2", {"A", "B"});
    // This path differs from the two others by case and outer blanks, and it must still lead to
    // the same submenu.
    DefinirCheminChamp("P3", {" a ", "b"});
  }
};

TEST(ImportationEnColonnes, FieldMenu) {
  auto import = TImport::Creer<TImportMenu>();
  TMenuItem menu(nullptr);
  menu.Add(new TMenuItem(nullptr));  // emptied first
  int clics = 0;
  RemplirMenuChamps(*import, &menu, [&](TComponent*) { ++clics; });
  // The five entries are the ignored field, a separator, Nom, the submenu A and the set
  // Responsable.
  ASSERT_EQ(menu.Count(), 5);
  EXPECT_EQ(menu.Items(0)->Caption, "  Champ ignor\xE9");
  EXPECT_EQ(menu.Items(0)->Tag, 0);
  EXPECT_TRUE(menu.Items(1)->IsLine());
  EXPECT_EQ(menu.Items(2)->Caption, "  Nom");
  // An entry's tag holds the address of its field, so the importer must live as long as the menu
  // is used. The ignored entry has 0 instead.
  EXPECT_EQ(menu.Items(2)->Tag, reinterpret_cast<intptr_t>(import->TrouverChamp("NOM")));
  TMenuItem* a = menu.Items(3);
  EXPECT_EQ(a->Caption, "  A");
  ASSERT_EQ(a->Count(), 1);
  TMenuItem* b = a->Items(0);
  // P1, P2 and P3 share one B under one A, in the order they were declared, so P3 is the third.
  ASSERT_EQ(b->Count(), 3);
  EXPECT_EQ(b->Items(2)->Tag, reinterpret_cast<intptr_t>(import->TrouverChamp("P3")));
  EXPECT_EQ(menu.Items(4)->Caption, "  Responsable");
  ASSERT_EQ(menu.Items(4)->Count(), 1);
  // The handler passed to RemplirMenuChamps must also reach the entries nested in a set.
  menu.Items(4)->Items(0)->Click();
  EXPECT_EQ(clics, 1);
}

}  // namespace
}  // namespace korvale
