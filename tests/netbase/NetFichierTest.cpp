/*
 * Runs a file object that groups several items of a base against real files in a scratch folder.
 * The fixture builds one base and two text items with the same extension, so both items live in a
 * single file object, and the tests drive that object through naming, writing, reading, opening,
 * copying and activation. Outcomes are checked from two sides: the object's own state and the
 * bytes found on disk. Failures reach the caller in two ways, as a returned result or as a raised
 * exception, and the tests fix which one belongs to which case.
 */
#include "netbase/NetFichier.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "FormatterEssai.h"
#include "foundation/objects/Fondation.h"
#include "netbase/NetBase.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetFormatter.h"

namespace korvale {
namespace {

using essai::TDonneeTexte;
using essai::TDossierEssai;
using essai::TFormatterEssai;


std::string LireFichier(const std::string& nom) {
  std::ifstream f(nom, std::ios::binary);
  // A file that cannot be opened gives an empty string here, not an error.
  return std::string(std::istreambuf_iterator<char>(f), {});
}

class NetFichier : public ::testing::Test {
 protected:
  // The formatter class is registered before the items exist, so that every test can write and
  // read their file. The base gets its file name before the items, since the name of their shared
  // file is derived from it.
  void SetUp() override {
    InitialiserFondation();
    InitialiserBaseReseau();
    TNetFormatter::EnregistrerClasse(ClasseNetFormatter<TFormatterEssai>());
    base.reset(new TNetBase());
    base->ChangerNomFichier(dossier / "base.KOR");
    base->DefinirVersion(TypeVersion{"", 3, 2, 1, 0}, true);  // before the items: a new layout drops them
    a = std::make_unique<TDonneeTexte>(base.get(), "A", "TST", nullptr);
    b = std::make_unique<TDonneeTexte>(base.get(), "B", "TST", nullptr);
    fichier = a->DonnerFichier();
  }
  // Releases in the reverse direction of SetUp: the items go before the base they were built on,
  // and the class registration is withdrawn last so that it does not stay behind for the next
  // test.
  void TearDown() override {
    a.reset();
    b.reset();
    base.reset();
    TNetFormatter::RetirerClasse(ClasseNetFormatter<TFormatterEssai>());
  }
  TDossierEssai dossier{"netfichier"};
  std::unique_ptr<TNetBase, TLibererObjet> base;
  std::unique_ptr<TDonneeTexte> a, b;
  // Borrowed from the first item and not freed here; it is the object that both a and b belong to.
  TNetFichier* fichier = nullptr;
};

TEST_F(NetFichier, ItemsShareTheirFileNamedAfterTheBase) {
  ASSERT_NE(fichier, nullptr);
  EXPECT_EQ(b->DonnerFichier(), fichier);
  // One more than the file shared by a and b: the base counts another file that these items did
  // not ask for.
  EXPECT_EQ(base->DonnerNombreFichiers(), 2);
  // The base is named base.KOR, and the item's extension takes the place of its own, giving
  // base.TST.
  EXPECT_EQ(fichier->DonnerNomFichier(), dossier / "base.TST");
  EXPECT_EQ(fichier->NombreDonnees(), 2);
  // Indexes start at 0, so 1 is the second item and 2, one past the end, answers null.
  EXPECT_EQ(fichier->DonnerDonnee(1), b.get());
  EXPECT_EQ(fichier->DonnerDonnee(2), nullptr);
  // The search takes the extension without its dot and in another letter case.
  EXPECT_EQ(base->RechercherFichier("tst"), fichier);
  // Destroying an item takes it out of both its file and its base.
  b.reset();
  EXPECT_EQ(fichier->NombreDonnees(), 1);
  EXPECT_EQ(base->DonnerDonnee("B"), nullptr);
  fichier->DefinirNomFichier(dossier / "autre.XYZ", true);
  EXPECT_EQ(fichier->DonnerExtension(), ".XYZ");
  EXPECT_EQ(fichier->DonnerNomFichier(), dossier / "autre.XYZ");
  // An empty name is ignored and the previous one stays.
  fichier->DefinirNomFichier("", true);
  EXPECT_EQ(fichier->DonnerNomFichier(), dossier / "autre.XYZ");
}

TEST_F(NetFichier, WriteThenReadGivesTheItemsBack) {
  a->texte = "alpha";
  b->texte = "beta";
  // A null first argument means the file on disk; a formatter there would replace it. A null
  // return means success.
  EXPECT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  EXPECT_FALSE(fichier->EstOuvert());
  EXPECT_EQ(dossier.NombreFichiers(), 1u);  // no temporary file left
  // Emptied so that the texts compared below can only come from the file.
  a->texte.clear();
  b->texte.clear();
  std::vector<std::string> noms;
  EXPECT_EQ(fichier->Lire(nullptr, &noms, nullptr), nullptr);
  EXPECT_FALSE(fichier->EstOuvert());  // opened for the read only
  EXPECT_EQ(a->texte, "alpha");
  EXPECT_EQ(b->texte, "beta");
  // The second argument collects the names of the items read, in file order.
  EXPECT_EQ(noms, (std::vector<std::string>{"A", "B"}));
  // The items start after 14 bytes, which is the 2 + 12 byte prefix that the ReadFailures test
  // builds by hand.
  EXPECT_EQ(fichier->DonnerDebutDonnees(), 14u);
}

TEST_F(NetFichier, WritingAnOpenFileReplacesItWholeAndKeepsItOpen) {
  a->texte = "un";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  ASSERT_EQ(fichier->Ouvrir(GOF_LectureEcriture, false), nullptr);
  EXPECT_EQ(fichier->Ouvrir(GOF_LectureEcriture, false), nullptr);  // already open: nothing
  // The new text has another length than the first, so the size check below also shows that the
  // object follows the replaced file.
  a->texte = "deux";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  EXPECT_TRUE(fichier->EstOuvert());
  // The rewrite gives the file back in the mode it was opened with.
  EXPECT_EQ(fichier->DonnerFichierReseau()->DonnerMode(), GOF_LectureEcriture);
  EXPECT_EQ(fichier->DonnerTaille(), static_cast<int64_t>(LireFichier(fichier->DonnerNomFichier()).size()));
  a->texte.clear();
  ASSERT_EQ(fichier->Lire(nullptr, nullptr, nullptr), nullptr);
  EXPECT_EQ(a->texte, "deux");
  EXPECT_TRUE(fichier->EstOuvert());  // it was open before the read
}

TEST_F(NetFichier, WriteIntoAFormatterAndReadFromOne) {
  a->texte = "m\xE9moire";
  TBinaryFormatter cible;
  ASSERT_EQ(fichier->Ecrire(&cible, nullptr), nullptr);
  EXPECT_FALSE(fichier->Existe());  // nothing on disk
  a->texte.clear();
  // Writing left the stream at its end; without going back to 0 the read would find nothing.
  cible.DonnerFlux()->DefinirPosition(0);
  ASSERT_EQ(fichier->Lire(&cible, nullptr, nullptr), nullptr);
  EXPECT_EQ(a->texte, "m\xE9moire");
  // An empty source reads nothing and is no error.
  TBinaryFormatter vide;
  // A non-empty text tells an untouched item from one that was read as empty.
  a->texte = "garde";
  EXPECT_EQ(fichier->Lire(&vide, nullptr, nullptr), nullptr);
  EXPECT_EQ(a->texte, "garde");
}

// Three failures with different outcomes: a missing file and an unknown format are raised, while a
// damaged item comes back as a returned result.
TEST_F(NetFichier, ReadFailures) {
  // Missing file.
  EXPECT_THROW(fichier->Lire(nullptr, nullptr, nullptr), EExceptionFichierManquant);
  // Unknown format.
  std::ofstream(fichier->DonnerNomFichier(), std::ios::binary) << "ZZZZZZ";
  // Caught by hand because the message is examined too; FAIL leaves the test if nothing was
  // raised.
  try {
    fichier->Lire(nullptr, nullptr, nullptr);
    FAIL() << "no exception";
  } catch (const EExceptionFormatFichierInconnu& e) {
    EXPECT_NE(e.Message().find("Erreur de lecture"), std::string::npos);
  }
  EXPECT_FALSE(fichier->EstOuvert());
  // A damaged item ends as a file read error naming the file.
  std::string contenu("TT");
  // Two letters and twelve zero bytes make the 14 bytes that precede the first item.
  contenu.append(12, '\0');
  // The length says 5 but only one byte follows. The explicit 4 is needed, because a string built
  // from the literal alone would stop at its first zero byte.
  contenu += std::string("\x05\x00\x00\x00", 4) + "C";  // a name cut short
  std::ofstream(fichier->DonnerNomFichier(), std::ios::binary | std::ios::trunc) << contenu;
  TResultat* r = fichier->Lire(nullptr, nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_NE(r->DonnerMessage().find("base.TST"), std::string::npos);
}

TEST_F(NetFichier, NewerItemsAreNotReadOneOlderIsEnough) {
  a->DefinirVersion(3, 2, 2, 0);
  b->DefinirVersion(4, 0, 0, 0);
  // No file exists at this point, so getting a result and not the missing-file exception shows
  // that versions are compared before the disk is touched.
  TResultat* r = fichier->Lire(nullptr, nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->DonnerMessage(), "Le fichier " + fichier->DonnerNomFichier() +
                                    " n'est pas \xE0 lire dans la version 3.2.1.0");
  b->DefinirVersion(3, 2, 1, 99);  // same major, minor, release: readable
  // The exception is the proof wanted here: the version check let the read through, and it went on
  // to look for the file. One readable item is enough, as a is still at 3.2.2.
  EXPECT_THROW(fichier->Lire(nullptr, nullptr, nullptr), EExceptionFichierManquant);
}

TEST_F(NetFichier, NoWritingClassIsReturnedNotRaised) {
  a->texte = "x";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  // Left open so that the end of the test can show that another object's failed write does not
  // close it.
  ASSERT_EQ(fichier->Ouvrir(GOF_LectureEcriture, false), nullptr);
  TNetFichier autre(base.get(), nullptr, ".NON");
  autre.DefinirNomFichier(dossier / "base.KOR", false);
  TResultat* r = autre.Ecrire(nullptr, nullptr);
  ASSERT_NE(r, nullptr);
  // The literal is split after each \xE9 because a following c or e is a hexadecimal digit and
  // would be taken into the escape.
  EXPECT_EQ(r->DonnerMessage(), "TNetFichier.Ecrire : Aucune classe d'\xE9" "criture trouv\xE9" "e");
  EXPECT_FALSE(autre.Existe());
  EXPECT_TRUE(fichier->EstOuvert());
}

TEST_F(NetFichier, Copies) {
  // With true as the last argument the file's extension is added to the name, so "copie" becomes
  // "copie.TST"; with false the name is used as given.
  TErreur* e = fichier->CopierSous(dossier / "copie", 1, true);
  ASSERT_NE(e, nullptr);  // nothing on disk to copy
  // The division binds tighter than the additions, so the target path is built before it joins the
  // message.
  EXPECT_EQ(e->DonnerMessage(), "Impossible de copier le fichier " + fichier->DonnerNomFichier() + " en " +
                                    dossier / "copie.TST");
  a->texte = "x";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  EXPECT_EQ(fichier->CopierSous(dossier / "copie", 1, true), nullptr);
  EXPECT_EQ(LireFichier(dossier / "copie.TST"), LireFichier(fichier->DonnerNomFichier()));
  EXPECT_NE(fichier->CopierSous(dossier / "ouvert", 0, true), nullptr);  // mode 0 needs it open
  ASSERT_EQ(fichier->Ouvrir(GOF_LectureEcritureExclusive, false), nullptr);
  EXPECT_EQ(fichier->CopierSous(dossier / "ouvert.TST", 0, false), nullptr);
  EXPECT_EQ(LireFichier(dossier / "ouvert.TST"), LireFichier(fichier->DonnerNomFichier()));
  TBinaryFormatter f;
  // The copy into a formatter holds the raw bytes of the whole file, prefix included.
  EXPECT_EQ(fichier->CopierVers(f), nullptr);
  EXPECT_EQ(static_cast<TFluxMemoire*>(f.DonnerFlux())->Texte(), LireFichier(fichier->DonnerNomFichier()));
}

TEST_F(NetFichier, OpeningFailuresAndSlotWrites) {
  TErreur* e = fichier->Ouvrir(GOF_LectureSeule, false);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DonnerMessage(), "Le fichier " + fichier->DonnerNomFichier() + " n'existe pas");
  a->texte = "abcdef";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  ASSERT_EQ(fichier->Ouvrir(GOF_LectureEcritureExclusive, false), nullptr);
  // A second object on the same path, to meet the exclusive opening held by the first.
  TNetFichier second(base.get(), nullptr, ".TST");
  second.DefinirNomFichier(fichier->DonnerNomFichier(), false);
  e = second.Ouvrir(GOF_LectureSeule, false);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DonnerMessage(), "Impossible d'ouvrir le fichier " + fichier->DonnerNomFichier());
  // The writer belongs to the file object: it is not freed here, and each OuvrirEcriture is paired
  // with a FermerEcriture.
  IEcrivainTranche* ecrivain = fichier->OuvrirEcriture();
  ASSERT_NE(ecrivain, nullptr);
  const uint8_t zz[2] = {'Z', 'Z'};
  // Writes over the first two bytes in place; the rest of the file is not rewritten.
  EXPECT_TRUE(ecrivain->EcrireA(0, zz, 2));
  fichier->FermerEcriture();
  EXPECT_TRUE(fichier->EstOuvert());  // it was open before
  fichier->Fermer();
  EXPECT_EQ(LireFichier(fichier->DonnerNomFichier()).substr(0, 2), "ZZ");
  // Closed: opened read-write for the write, closed again after.
  ecrivain = fichier->OuvrirEcriture();
  ASSERT_NE(ecrivain, nullptr);
  fichier->FermerEcriture();
  EXPECT_FALSE(fichier->EstOuvert());
}

}  // namespace
}  // namespace korvale

namespace korvale {
namespace {

TEST_F(NetFichier, AFileHeldElsewhereIsNeverReplaced) {
  a->texte = "premier";
  ASSERT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  const std::string avant = LireFichier(fichier->DonnerNomFichier());
  {
    // Another server holds it read-write: a write from here is refused, the file kept.
    TFichierReseau autre(fichier->DonnerNomFichier(), false, false, false, nullptr, GOF_LectureEcriture);
    a->texte = "second";
    EXPECT_THROW(fichier->Ecrire(nullptr, nullptr), EExceptionEcritureFichier);
    EXPECT_EQ(LireFichier(fichier->DonnerNomFichier()), avant);
    // Copies onto it are refused the same way.
    TErreur* e = b->DonnerFichier()->CopierSous(fichier->DonnerNomFichier(), 1, false);
    // The copy returns its refusal, whereas the write above raised it.
    EXPECT_NE(e, nullptr);
  }
  // The other holder closed at the end of the block, so the same write now succeeds and "second"
  // reaches the disk.
  EXPECT_EQ(fichier->Ecrire(nullptr, nullptr), nullptr);
  EXPECT_NE(LireFichier(fichier->DonnerNomFichier()), avant);
}

// An item whose activation hooks count their calls and may fail.
struct TDonneeActivable : TDonneeTexte {
  using TDonneeTexte::TDonneeTexte;
  // Counts of hook calls, not of state changes; a failing activation is counted as well.
  int activations = 0, desactivations = 0;
  bool echec = false;
  TErreur* Activer() override {
    ++activations;
    return echec ? new TErreur(DonnerNom() + " refuse") : nullptr;
  }
  TErreur* Desactiver() override {
    ++desactivations;
    return nullptr;
  }
};

TEST_F(NetFichier, ActivationReachesEveryItemOfTheFile) {
  // Their own extension gives these two items a file apart from the one of a and b.
  TDonneeActivable c(base.get(), "C", "ACT", nullptr), d(base.get(), "D", "ACT", nullptr);
  TNetFichier* f = c.DonnerFichier();
  IPtr<IActivable> activable = Supports<IActivable>(static_cast<IInterface*>(f));
  ASSERT_TRUE(activable);
  IPtr<IActivable> item = Supports<IActivable>(static_cast<IInterface*>(&d));
  ASSERT_TRUE(item);
  // An item made without a control object answers none.
  EXPECT_FALSE(Supports<IControleBase>(static_cast<IInterface*>(&d)));

  // An item set active by itself is not activated again by its file.
  EXPECT_EQ(item->DefinirActif(true), nullptr);
  EXPECT_EQ(item->DefinirActif(true), nullptr);
  EXPECT_EQ(d.activations, 1);
  EXPECT_EQ(activable->DefinirActif(true), nullptr);
  EXPECT_TRUE(activable->EstActif());
  EXPECT_TRUE(c.EstActif());
  // The file's activation called c only, since d was already active.
  EXPECT_EQ(c.activations, 1);
  EXPECT_EQ(d.activations, 1);
  EXPECT_EQ(activable->DefinirActif(true), nullptr);  // unchanged: nothing called
  EXPECT_EQ(c.activations, 1);
  // The file of the other items is untouched.
  EXPECT_FALSE(a->EstActif());

  // Deactivation reaches the items whatever the file's flag said.
  EXPECT_EQ(activable->Desactiver(), nullptr);
  EXPECT_FALSE(f->EstActif());
  EXPECT_FALSE(c.EstActif());
  EXPECT_FALSE(d.EstActif());
  EXPECT_EQ(c.desactivations + d.desactivations, 2);

  // A failing item does not stop the others; its error comes back under the file's name.
  c.echec = true;
  TErreur* e = activable->Activer();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->DonnerMessage(), "Erreur d'activation " + f->DonnerNomFichier());
  // Only c failed, so only c has an entry under the file's error.
  ASSERT_EQ(e->NombreSousResultats(), 1);
  EXPECT_EQ(e->SousResultat(0)->DonnerMessage(), "C refuse");
  e->Free();
  // The item is marked active even though its hook returned an error.
  EXPECT_TRUE(c.EstActif());
  EXPECT_TRUE(d.EstActif());
  EXPECT_EQ(d.activations, 2);
}

TEST_F(NetFichier, ParametersFileAnswersItsInterfaceAndSoDoesTheBase) {
  TNetControleBase& controle = base->DonnerControle();
  IPtr<INetFichierParametres> p = Supports<INetFichierParametres>(static_cast<IInterface*>(&controle));
  ASSERT_TRUE(p);
  // The base answers with the very interface of its control file, not with one of its own.
  EXPECT_EQ(Supports<INetFichierParametres>(static_cast<IInterface*>(base.get())).get(), p.get());
  // A plain file is no parameters file.
  EXPECT_FALSE(Supports<INetFichierParametres>(static_cast<IInterface*>(fichier)));
  EXPECT_TRUE(p->EstSauvegardeActive());
  EXPECT_FALSE(p->SontParametresModifies());
  p->DefinirParametresModifies(true);
  EXPECT_TRUE(controle.SontParametresModifies());

  // Saving disabled: nothing is written.
  p->DefinirSauvegardeActive(false);
  // Even with true the call writes nothing and still reports success; the missing file checked
  // next is what tells the two cases apart.
  EXPECT_EQ(p->EnregistrerParametres(true), nullptr);
  EXPECT_FALSE(controle.Existe());
  p->DefinirSauvegardeActive(true);
  EXPECT_EQ(p->EnregistrerParametres(false), nullptr);
  EXPECT_TRUE(controle.Existe());
}

}  // namespace
}  // namespace korvale
