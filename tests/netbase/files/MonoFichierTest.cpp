/*
 * Drives the single-file form of a base through writing, reading, saving to disk and merging. A
 * BaseEssai registers four small tables in a process-wide registry; the writer and reader find
 * them there by extension, so the fixture built last is the one that receives what is read.
 * Typical flow: fill a source, write it to bytes, damage or keep those bytes, build a second
 * fixture, read, then compare. Teacher-file mode, the failed-read flag, base steps and installed
 * services are global too, and guard objects and destructors put them back between tests.
 */
#include "netbase/files/MonoFichier.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/BCFile.h"
#include "foundation/system/BCPath.h"
#include "foundation/text/ModulesRessources.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/OperationsBase.h"
#include "netbase/files/EnregistrementMonoFichier.h"
#include "netbase/files/FusionFichier.h"
#include "network/orders/KorTraitementsRadirir.h"
#include "tests/netbase/files/TableMonoFichierEssai.h"
#include "tests/network/orders/ServeurFactice.h"

namespace korvale {
namespace {

using TableEssai = essai::TableMonoFichierEssai;

// Parameters, base and four tables wired together. Construct the reading fixture after the source
// has been written: its constructor takes over the registrations for .CIV, .PRO, .PER and .ELE,
// and a later Ecrire on the source would find the other fixture's tables.
struct BaseEssai {
  TParametresBaseFichier parametres;
  TBaseMonoFichier base;
  TableEssai civ{{}, {}, ".CIV"}, pro{{}, {}, ".PRO"}, per{{}, {}, ".PER"}, ele{{}, {}, ".ELE"};
  BaseEssai() {
    // The pattern runs modulo 256 (3, 10, 17, ...), so neighbouring bytes differ. The four bytes
    // at 1452 are then cleared because they are read as a count, which the pattern would make
    // meaningless.
    for (size_t i = 0; i < parametres.P.size(); ++i) parametres.P[i] = static_cast<uint8_t>(i * 7 + 3);
    std::memset(parametres.P.data() + 1452, 0, 4);
    parametres.P[1452] = 2;  // two extra entries in each per-base array
    parametres.Image = {1, 2, 3, 4, 5};
    for (int i = 0; i < NOMBRE_COMPTEURS; ++i) parametres.Compteurs[i] = 100 + i;
    base.Parametres = &parametres;
    base.NumeroBase = 42;
    base.Maintenant = 46000.5;
    for (TableEssai* t : {&civ, &pro, &per, &ele}) t->Enregistrer();
  }
  // The registry, the perimeter rules and the failed-read flag outlive the fixture. The whole
  // registry is cleared, including tables another living fixture registered, which then have to be
  // registered again.
  ~BaseEssai() {
    OublierTablesMonoFichier();
    OublierReglesPerimetre();
    DefinirLectureFichierEchouee(false);
  }
  // Eleven records, 2 + 3 + 3 + 3, at 8 bytes each in the file; the entries in trous add nothing
  // to the file's size.
  void Remplir() {
    civ.articles = {{1, 10}, {2, 20}};
    pro.articles = {{1, 0}, {5, 50}, {6, 60}};
    per.articles = {{1, 1}, {2, 2}, {3, 3}};
    ele.articles = {{7, 70}, {8, 80}, {9, 90}};
    ele.trous = {11, 12};
  }
  // Writes under whatever mode and perimeter are in force at the call. EXPECT rather than ASSERT,
  // since a fatal assertion needs a function returning void.
  std::vector<uint8_t> Ecrire() {
    TFluxMemoire flux;
    EXPECT_TRUE(EcrireMonoFichier(flux, base));
    return flux.Donnees();
  }
};

TFluxMemoire Flux(const std::vector<uint8_t>& octets) { return TFluxMemoire(std::string(octets.begin(), octets.end())); }

// The version is four 16-bit numbers from offset 4, copied in the host's byte order. Changing
// nothing else means a refusal can be put down to the version.
void DefinirVersion(std::vector<uint8_t>& octets, uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  const uint16_t v[4] = {a, b, c, d};
  std::memcpy(octets.data() + 4, v, 8);
}

// Record counts form an array of 32-bit numbers starting at 68 + 2380 + 144 = 2592, indexed by the
// table's slot: .PRO, slot 10, has its count at 2632 and .ELE, slot 35, at 2732.
int32_t Nombre(const std::vector<uint8_t>& octets, int slot) {
  int32_t n;
  std::memcpy(&n, octets.data() + 68 + 2380 + 3 * 48 + 4 * slot, 4);
  return n;
}

TEST(MonoFichier, OrdreDesTablesSelonLaVersion) {
  const auto v10 = TablesMonoFichierDeVersion({"", 10, 0, 0, 20});
  EXPECT_EQ(v10.size(), 151u);
  auto position = [](const std::vector<TEntreeMonoFichier>& l, const std::string& e) {
    for (size_t i = 0; i < l.size(); ++i)
      if (e == l[i].Extension) return int(i);
    return -1;
  };
  EXPECT_EQ(position(v10, ".ENU"), -1);
  EXPECT_EQ(position(v10, ".DSA"), -1);
  EXPECT_LT(position(v10, ".FCT"), position(v10, ".AUP"));
  const auto v95 = TablesMonoFichierDeVersion({"", 9, 5, 0, 0});
  EXPECT_GT(position(v95, ".FCT"), position(v95, ".HIS"));
  EXPECT_GT(position(v95, ".ENV"), position(v95, ".AGE"));
  EXPECT_EQ(position(v95, ".DSA"), -1);
  const auto v82 = TablesMonoFichierDeVersion({"", 8, 2, 0, 0});
  EXPECT_LT(position(v82, ".ENV"), position(v82, ".STY"));
  EXPECT_NE(position(v82, ".DSA"), -1);
  // A slot is a fixed number and not an index into a version's list: .IBE has slot 153 although
  // the 10.0 list has 151 entries, indexes 0 to 150.
  EXPECT_EQ(EmplacementMonoFichier(".PRO"), 10);
  EXPECT_EQ(EmplacementMonoFichier(".IBE"), 153);
}

TEST(MonoFichier, TailleEcriteSuitLaFormuleEtRelectureIdentique) {
  BaseEssai source;
  source.Remplir();
  source.base.NombreDonnees = 3;
  const std::vector<uint8_t> octets = source.Ecrire();
  // 4412 fixed bytes, 48 per extra array entry, the picture, 8 bytes per record.
  EXPECT_EQ(int64_t(octets.size()), 4412 + 48 * 2 + 5 + 8 * 11);
  // 4412 + 96 + 5 + 88 = 4601 here. The computed size has to match the written one to the byte,
  // because a save compares the two and gives up when they keep differing.
  EXPECT_EQ(int64_t(octets.size()), DonnerTailleMonoFichier(source.base));
  EXPECT_EQ(Nombre(octets, 0), 2);
  EXPECT_EQ(Nombre(octets, 35), 3);
  EXPECT_EQ(Nombre(octets, 54), 0);
  const TParametresBaseFichier ecrit = source.parametres;
  const auto civ = source.civ.articles, pro = source.pro.articles, per = source.per.articles, ele = source.ele.articles;

  BaseEssai lu;
  lu.ele.articles = {{99, 1}};  // a whole-base read replaces what the base held
  TFluxMemoire flux = Flux(octets);
  TEnteteMonoFichierLu entete;
  ASSERT_TRUE(LireMonoFichier(flux, lu.base, entete));
  EXPECT_EQ(entete.Version.Majeur, 10u);
  EXPECT_EQ(entete.Version.Construction, 20u);
  EXPECT_EQ(lu.base.NumeroBase, 42);
  EXPECT_EQ(lu.civ.articles, civ);
  EXPECT_EQ(lu.pro.articles, pro);
  EXPECT_EQ(lu.per.articles, per);
  EXPECT_EQ(lu.ele.articles, ele);
  EXPECT_EQ(lu.parametres.Image, ecrit.Image);
  EXPECT_EQ(lu.parametres.Compteurs, ecrit.Compteurs);
  EXPECT_EQ(lu.parametres.Tableau1, ecrit.Tableau1);
  for (size_t o : {48u, 112u, 206u, 1156u, 1536u, 2304u, 2368u, 2480u, 2848u})
    EXPECT_EQ(std::memcmp(lu.parametres.P.data() + o, ecrit.P.data() + o, 8), 0) << o;
  EXPECT_EQ(flux.Restant(), 0);
}

TEST(MonoFichier, LimitesDeVersion) {
  struct Cas {
    uint16_t v[4];
    bool professeur;
    uint16_t attendu;
  };
  const Cas cas[] = {
      {{10, 0, 1, 99}, false, 1},  {{10, 0, 2, 0}, false, STATUT_VERSION_RECENTE},
      {{10, 0, 5, 0}, true, 1},    {{10, 1, 0, 0}, true, STATUT_VERSION_RECENTE},
      {{7, 0, 9, 9}, false, STATUT_VERSION_ANCIENNE}, {{7, 1, 0, 0}, false, 1},
  };
  for (const Cas& c : cas) {
    EXPECT_EQ(VerifierVersionMonoFichier({"", c.v[0], c.v[1], c.v[2], c.v[3]}, c.professeur), c.attendu) << c.v[0] << "." << c.v[1] << "." << c.v[2];
  }
  // Through the reader: a refused file changes nothing and says why.
  BaseEssai source;
  source.Remplir();
  std::vector<uint8_t> octets = source.Ecrire();
  DefinirVersion(octets, 10, 0, 2, 0);
  BaseEssai lu;
  const auto avant = lu.parametres.P;
  TFluxMemoire flux = Flux(octets);
  TEnteteMonoFichierLu entete;
  EXPECT_FALSE(LireMonoFichier(flux, lu.base, entete));
  EXPECT_TRUE(EstLectureFichierEchouee());
  EXPECT_EQ(entete.Statut, STATUT_VERSION_RECENTE);
  EXPECT_EQ(entete.CleMessage, "KorFichierBaseVersionPlusRecente");
  EXPECT_EQ(lu.parametres.P, avant);
  EXPECT_TRUE(lu.ele.articles.empty());
}

TEST(MonoFichier, FichierInconnuOuTronqueNeChangeRien) {
  BaseEssai source;
  source.Remplir();
  const std::vector<uint8_t> octets = source.Ecrire();
  // Each cut falls short of the 4412 fixed bytes, from the middle of the first two bytes up to 12
  // bytes before their end, so the file is reported as unknown and .CIV stays empty.
  for (size_t coupe : {size_t(1), size_t(3), size_t(40), size_t(1000), size_t(3000), size_t(4400)}) {
    BaseEssai lu;
    const auto avant = lu.parametres.P;
    TFluxMemoire flux = Flux(std::vector<uint8_t>(octets.begin(), octets.begin() + long(coupe)));
    TEnteteMonoFichierLu entete;
    EXPECT_FALSE(LireMonoFichier(flux, lu.base, entete)) << coupe;
    EXPECT_EQ(entete.Statut, STATUT_FICHIER_INCONNU) << coupe;
    EXPECT_EQ(lu.parametres.P, avant) << coupe;
    EXPECT_TRUE(lu.civ.articles.empty());
  }
  std::vector<uint8_t> inconnu = octets;
  inconnu[0] = 0;
  BaseEssai lu;
  TFluxMemoire flux = Flux(inconnu);
  TEnteteMonoFichierLu entete;
  EXPECT_FALSE(LireMonoFichier(flux, lu.base, entete));
  EXPECT_EQ(entete.CleMessage, "KorFichierFichierInconnu");
  // A per-base array count that claims more than the file holds.
  std::vector<uint8_t> tableau = octets;
  const int32_t enorme = 0x7FFFFFF0;
  // The terms add up to offset 1468. The count becomes 2^31 - 16; multiplied in 32-bit arithmetic
  // by the 48 bytes an extra entry costs, it would wrap to -768 and seem to fit in what remains of
  // the file.
  std::memcpy(tableau.data() + 68 + 4 + 41 + 16 + 32 + 48 + 14 + 256 + 950 + 20 + 7 + 12, &enorme, 4);
  BaseEssai lu2;
  TFluxMemoire flux2 = Flux(tableau);
  EXPECT_FALSE(LireMonoFichier(flux2, lu2.base, entete));
  EXPECT_EQ(entete.Statut, STATUT_FICHIER_INCONNU);
}

TEST(MonoFichier, EnregistrementIncorrectRemetToutesLesTables) {
  BaseEssai source;
  source.Remplir();
  // Ident 3 brings .ELE to four records, which are the file's last 32 bytes; the loop below walks
  // them 8 bytes at a time and looks for ident 8.
  source.ele.articles[3] = 30;
  std::vector<uint8_t> octets = source.Ecrire();
  // The .ELE record of ident 8 becomes a bad record (the tables before it are already read).
  for (size_t i = octets.size() - 8 * 4; i + 8 <= octets.size(); i += 8) {
    int32_t ident;
    std::memcpy(&ident, octets.data() + i, 4);
    // An ident of 0 is what makes a record incorrect for the reader.
    if (ident == 8) std::memset(octets.data() + i, 0, 4);
  }
  BaseEssai lu;
  // Contents that differ from the file's, so that restoring the former state can be told from
  // merely emptying the tables.
  lu.civ.articles = {{9, 9}};
  lu.ele.articles = {{50, 5}};
  lu.ele.trous = {4, 5, 6};
  const auto avant = lu.parametres.P;
  const auto compteurs = lu.parametres.Compteurs;
  TFluxMemoire flux = Flux(octets);
  TEnteteMonoFichierLu entete;
  EXPECT_FALSE(LireMonoFichier(flux, lu.base, entete));
  EXPECT_EQ(entete.CleMessage, "KorFichierChargementImpossible");
  EXPECT_EQ(lu.civ.articles, (std::map<int32_t, int32_t>{{9, 9}}));
  EXPECT_EQ(lu.ele.articles, (std::map<int32_t, int32_t>{{50, 5}}));
  EXPECT_EQ(lu.ele.trous, (std::vector<int32_t>{4, 5, 6}));
  EXPECT_EQ(lu.parametres.P, avant);
  EXPECT_EQ(lu.parametres.Compteurs, compteurs);
  // Records of a table with no reader cannot be skipped: the file is refused.
  OublierTablesMonoFichier();
  BaseEssai sansLecteur;
  // The constructor has just registered its four tables again, hence the second clearing; with
  // .CIV alone put back, the .PRO records meet no reader.
  OublierTablesMonoFichier();
  sansLecteur.civ.Enregistrer();
  TFluxMemoire flux2 = Flux(octets);
  EXPECT_FALSE(LireMonoFichier(flux2, sansLecteur.base, entete));
  EXPECT_TRUE(sansLecteur.civ.articles.empty());
}

// A read runs the base's passes around its tables: the before-load steps, then, once every table
// is read, the after-read steps with the file's version; a refused file runs no after-read step
// and leaves no load under way. A teacher's file read runs them too.
TEST(MonoFichier, LaLectureEncadreLesTablesDesPassesDeLaBase) {
  BaseEssai source;
  source.Remplir();
  const std::vector<uint8_t> octets = source.Ecrire();
  std::vector<uint8_t> abime = octets;
  for (size_t i = abime.size() - 8 * 4; i + 8 <= abime.size(); i += 8) {
    int32_t ident;
    std::memcpy(&ident, abime.data() + i, 4);
    if (ident == 8) std::memset(abime.data() + i, 0, 4);
  }
  OublierEtapesBase();
  std::vector<std::string> passes;
  EnregistrerEtapeBase(TGenreEtapeBase::AvantChargement, [&](const TypeVersion&, TNetBase*) { passes.push_back("avant"); });
  EnregistrerEtapeBase(TGenreEtapeBase::ApresLecture, [&](const TypeVersion& v, TNetBase*) {
    passes.push_back("apres " + std::to_string(v.Majeur) + (EstChargementBaseEnCours() ? " en cours" : ""));
  });
  const struct {
    const std::vector<uint8_t>* Octets;
    bool Professeur, Lu;
    std::vector<std::string> Passes;
  } CAS[] = {{&octets, false, true, {"avant", "apres 10 en cours"}},
             {&abime, false, false, {"avant"}},
             {&octets, true, true, {"avant", "apres 10 en cours"}}};
  for (const auto& c : CAS) {
    passes.clear();
    BaseEssai lu;
    // The mode lasts as long as its object, and the pointer lets a case do without one. It ends
    // with the loop body, before the next case.
    std::unique_ptr<TModeFichierProfesseur> mode(c.Professeur ? new TModeFichierProfesseur(false) : nullptr);
    TFluxMemoire flux = Flux(*c.Octets);
    TEnteteMonoFichierLu entete;
    EXPECT_EQ(LireMonoFichier(flux, lu.base, entete), c.Lu) << c.Professeur;
    EXPECT_EQ(passes, c.Passes) << c.Professeur << c.Lu;
    EXPECT_FALSE(EstChargementBaseEnCours()) << c.Professeur << c.Lu;
  }
  // The steps hold a reference to passes, which goes out of scope here, so they must not stay
  // registered.
  OublierEtapesBase();
}

TEST(MonoFichier, ModeProfesseurNeTouchePasLaBaseEtEcritLePerimetre) {
  BaseEssai source;
  source.Remplir();
  // Rules are called with the teacher's number while the perimeter is collected; this one puts
  // .ELE 8 in for teacher 5 and nothing for anyone else.
  EnregistrerReglePerimetre("eleves", "essai", [](TBlocListes& bloc, int32_t professeur) {
    if (professeur == 5) AjouterAuPerimetre(bloc, EmplacementMonoFichier(".ELE"), 8);
  });
  TBlocListes bloc;
  CollecterPerimetreProfesseur(bloc, 5);
  // The rule above adds nothing to slots 10 and 11: CollecterPerimetreProfesseur fills them, and
  // the teacher's own ident, 5, lands in the .PRO slot.
  EXPECT_EQ(bloc[10], (TListePerimetre{1, 5}));
  EXPECT_EQ(bloc[11], (TListePerimetre{1}));
  // Refused as a duplicate: the rule already put 8 in slot 35.
  EXPECT_FALSE(AjouterAuPerimetre(bloc, 35, 8));
  std::vector<uint8_t> octets;
  {
    // Writing and sizing both have to happen while the mode is on and the perimeter set, as these
    // decide which records count. Leaving the block switches the mode off.
    TModeFichierProfesseur mode;
    source.base.Professeur = 5;
    source.base.Perimetre = &bloc;
    octets = source.Ecrire();
    EXPECT_EQ(int64_t(octets.size()), DonnerTailleMonoFichier(source.base));
  }
  EXPECT_FALSE(EstModeFichierProfesseur());
  EXPECT_EQ(Nombre(octets, 10), 2);  // .PRO 1 and 5
  EXPECT_EQ(Nombre(octets, 35), 1);  // .ELE 8 only
  // The rule of this test names neither .PER nor .CIV, yet the first is written whole and the
  // second empty: how an unnamed table is treated depends on the table.
  EXPECT_EQ(Nombre(octets, 33), 3);  // .PER whole
  EXPECT_EQ(Nombre(octets, 0), 0);   // .CIV: no rule here adds it
  // Read back in teacher-file mode: the base's parameters, counters and picture stay.
  BaseEssai lu;
  lu.parametres.Image = {9};
  const TParametresBaseFichier avant = lu.parametres;
  TModeFichierProfesseur mode;
  TFluxMemoire flux = Flux(octets);
  TEnteteMonoFichierLu entete;
  ASSERT_TRUE(LireMonoFichier(flux, lu.base, entete));
  EXPECT_EQ(entete.Professeur, 5);
  EXPECT_EQ(lu.parametres.P, avant.P);
  EXPECT_EQ(lu.parametres.Compteurs, avant.Compteurs);
  EXPECT_EQ(lu.parametres.Image, avant.Image);
  EXPECT_EQ(lu.ele.articles, (std::map<int32_t, int32_t>{{8, 80}}));
}

// ---------------------------------------------------------------- saving

struct DossierEssai {
  std::filesystem::path chemin;
  // The process number keeps test programs running side by side apart; the first remove_all clears
  // what an earlier run with the same number may have left.
  DossierEssai() {
    chemin = std::filesystem::temp_directory_path() / ("monofichier-" + std::to_string(::getpid()));
    std::filesystem::remove_all(chemin);
    std::filesystem::create_directories(chemin);
  }
  ~DossierEssai() { std::filesystem::remove_all(chemin); }
  std::string Nom(const std::string& n) const { return (chemin / n).string(); }
  // Counts direct entries, subfolders included, without descending. The tests use it to catch
  // temporary files left behind.
  size_t Fichiers() const {
    return size_t(std::distance(std::filesystem::directory_iterator(chemin), std::filesystem::directory_iterator()));
  }
};

std::string Contenu(const std::string& nom) {
  std::string c;
  TFile::LireContenu(nom, c);
  return c;
}

TEST(EnregistrementMonoFichier, GardeLePrecedentSousSonNomDeSauvegarde) {
  DossierEssai dossier;
  BaseEssai base;
  base.Remplir();
  const std::string nom = dossier.Nom("Base.qzt");
  TFile::RemplacerContenu(nom, "ancien");
  // P[17] picks the backup name: with 0 the previous file is kept as Base.KOR.bak, with 1 as
  // Base.bak. The first pass therefore keeps "ancien" and the second keeps the file the first one
  // wrote.
  for (uint8_t court : {0, 1}) {
    base.parametres.P[17] = court;
    const auto r = EnregistrerMonoFichier(nom, false, base.base);
    ASSERT_TRUE(r.Reussi) << r.Detail;
    EXPECT_EQ(r.Tentatives, 1);
    EXPECT_EQ(int64_t(Contenu(nom).size()), DonnerTailleMonoFichier(base.base));
  }
  // The save date of the base is the moment of the save, in memory and in the file read back.
  double date;
  std::memcpy(&date, base.parametres.P.data() + 2376, 8);
  EXPECT_EQ(date, base.base.Maintenant);
  {
    const std::string c = Contenu(nom);
    TFluxMemoire flux(c);
    BaseEssai lu;
    TEnteteMonoFichierLu entete;
    ASSERT_TRUE(LireMonoFichier(flux, lu.base, entete));
    std::memcpy(&date, lu.parametres.P.data() + 2376, 8);
    EXPECT_EQ(date, base.base.Maintenant);
  }
  EXPECT_EQ(Contenu(dossier.Nom("Base.KOR.bak")), "ancien");
  EXPECT_EQ(Contenu(dossier.Nom("Base.bak")).size(), Contenu(nom).size());
  // A backup copy never keeps the previous file under its backup name.
  const std::string copie = dossier.Nom("Copie.qzt");
  TFile::RemplacerContenu(copie, "ancien");
  ASSERT_TRUE(EnregistrerMonoFichier(copie, true, base.base).Reussi);
  EXPECT_FALSE(TFile::Existe(dossier.Nom("Copie.bak")));
  EXPECT_FALSE(TFile::Existe(dossier.Nom("Copie.KOR.bak")));
  EXPECT_EQ(dossier.Fichiers(), 4u);  // no temporary file left
}

TEST(EnregistrementMonoFichier, DisquePleinAMiCheminLaisseLePrecedentIntact) {
  DossierEssai dossier;
  BaseEssai base;
  base.Remplir();
  const std::string nom = dossier.Nom("Base.qzt");
  TFile::RemplacerContenu(nom, "ancien");
  base.parametres.P[17] = 1;
  // The file system accepts 2000 bytes per file for this process: the write stops half-way.
  ::signal(SIGXFSZ, SIG_IGN);
  // SIGXFSZ would end the process by default; ignored, it lets the write fail with an error
  // instead. Only the soft limit is lowered below, so the former value can be set again without
  // privileges.
  rlimit avant{};
  ::getrlimit(RLIMIT_FSIZE, &avant);
  rlimit limite = avant;
  limite.rlim_cur = 2000;
  ::setrlimit(RLIMIT_FSIZE, &limite);
  // The file needs 4601 bytes against a limit of 2000. The limit is lifted right after the call
  // since it applies to whatever else this process writes.
  const auto r = EnregistrerMonoFichier(nom, false, base.base);
  ::setrlimit(RLIMIT_FSIZE, &avant);
  EXPECT_FALSE(r.Reussi);
  EXPECT_EQ(r.CleMessage, "KorFichierSauvegardeIncorrecte");
  EXPECT_FALSE(r.Detail.empty());
  EXPECT_TRUE(EstLectureFichierEchouee());
  EXPECT_EQ(Contenu(nom), "ancien");
  // After the failure the previous content is found under both names, so the backup step must not
  // cost the target its file.
  EXPECT_EQ(Contenu(dossier.Nom("Base.bak")), "ancien");
  EXPECT_EQ(dossier.Fichiers(), 2u);  // no temporary file left
}

TEST(EnregistrementMonoFichier, TailleFausseApresCinqTentatives) {
  DossierEssai dossier;
  BaseEssai base;
  base.Remplir();
  TTableMonoFichier fausse = *DonnerTableMonoFichier(".ELE");
  // Three .ELE records are declared as 27 bytes but take 24, so the computed size is 3 bytes more
  // than what is written on each attempt.
  fausse.Taille = [](int32_t n) { return int64_t(n) * 9; };  // claims more than it writes
  EnregistrerTableMonoFichier(".ELE", fausse);
  const std::string nom = dossier.Nom("Base.qzt");
  TFile::RemplacerContenu(nom, "ancien");
  const auto r = EnregistrerMonoFichier(nom, false, base.base);
  EXPECT_FALSE(r.Reussi);
  EXPECT_EQ(r.Tentatives, 5);
  EXPECT_EQ(r.CleMessage, "KorFichierSauvegardeLecteurImpossible");
  EXPECT_EQ(Contenu(nom), "ancien");
  EXPECT_EQ(dossier.Fichiers(), 1u);
}

TEST(EnregistrementMonoFichier, MotifDeNomDeFichier) {
  struct Cas {
    const char* nom;
    const char* motif;
    bool attendu;
  } cas[] = {
      {"Dupont Jean - 3A.qzt", "Dupont Jean - *.qzt", true},
      {"DUPONT JEAN - 3a.QZT", "Dupont Jean - *.qzt", true},
      {"Dupont Jean - 3A.zip", "Dupont Jean - *.qzt", false},
      {"Martin Paul - 3A.qzt", "Dupont Jean - *.qzt", false},
      {"Dupont Jean - 3A.qzt", "Dupont Jean - ??.qzt", true},
      {"Dupont Jean - 3AB.qzt", "Dupont Jean - ??.qzt", false},
      {"Dupont [2].qzt", "Dupont [2].qzt", true},  // brackets are plain characters
      {"Dupont 2.qzt", "Dupont [2].qzt", false},
      {"x.qzt", "../*.qzt", false},  // a pattern with a folder part matches nothing
      {"x.qzt", "", false},
  };
  for (const Cas& c : cas) EXPECT_EQ(CorrespondMotifFichier(c.nom, c.motif), c.attendu) << c.nom << " / " << c.motif;
}

// Stands in for the drive, the zipper and the user. The installed functions capture this and read
// the fields at each call, so a test can change amovible or libre between saves, and the
// destructor must empty the services before the object goes. The default free space is 2^40 bytes,
// far above the sizes used here.
struct ServicesEnregistrementEssai {
  bool amovible = false;
  uint64_t libre = uint64_t(1) << 40;
  std::vector<std::string> zippes;
  bool abandonDisque = false;
  ServicesEnregistrementEssai() {
    TServicesEnregistrementMonoFichier& s = DonnerServicesEnregistrementMonoFichier();
    s.EstAmovible.Installer("essai", [this](const std::string&) { return amovible; });
    s.EspaceLibre.Installer("essai", [this](const std::string&) { return libre; });
    // Like the server's zipper: the zip lies beside the file under an ASCII file name.
    s.Zipper.Installer("essai", [this](const std::string& fichier, std::string& zip, std::string& erreur) {
      zippes.push_back(fichier);
      std::string contenu;
      if (!TFile::LireContenu(fichier, contenu)) {
        erreur = "illisible";
        return false;
      }
      zip = TPath::DonnerDossier(fichier) + "/ascii.zip";
      return TFile::RemplacerContenu(zip, "ZIP:" + std::to_string(contenu.size()));
    });
    s.DemanderDisque.Installer("essai", [this](int32_t) { return !abandonDisque; });
  }
  ~ServicesEnregistrementEssai() {
    DonnerServicesEnregistrementMonoFichier() = {};
    DefinirEnregistrementInterrompu(false);
  }
};

// The size of the teacher's file the save writes (the perimeter collected as it does).
int64_t TailleFichierProfesseur(TBaseMonoFichier& base) {
  TBlocListes perimetre;
  CollecterPerimetreProfesseur(perimetre, base.Professeur);
  const TBlocListes* avant = base.Perimetre;
  base.Perimetre = &perimetre;
  const int64_t taille = DonnerTailleMonoFichier(base);
  // perimetre is local, so the base must not keep pointing at it.
  base.Perimetre = avant;
  return taille;
}

TEST(EnregistrementMonoFichier, FichierProfesseurRemplaceSeulementSesAnciensFichiers) {
  DossierEssai dossier;
  ServicesEnregistrementEssai services;
  BaseEssai base;
  base.Remplir();
  namespace fs = std::filesystem;
  // Two names match the pattern, the second just when case is ignored; the other two differ in the
  // leading name or in the extension.
  for (const char* n : {"Dupont - 3A.qzt", "dupont - 4B.QZT", "Martin - 3A.qzt", "Dupont - 3A.zip"})
    TFile::RemplacerContenu(dossier.Nom(n), "ancien");
  // A link and a folder that match the pattern, and a matching file elsewhere: all stay.
  fs::create_directories(dossier.chemin / "dehors");
  TFile::RemplacerContenu(dossier.Nom("dehors/Dupont - 2A.qzt"), "ailleurs");
  fs::create_symlink(dossier.chemin / "dehors/Dupont - 2A.qzt", dossier.chemin / "Dupont - lien.qzt");
  fs::create_directories(dossier.chemin / "Dupont - dossier.qzt");
  TFile::RemplacerContenu(dossier.Nom("Dupont - dossier.qzt/x"), "dedans");

  TModeFichierProfesseur mode;
  base.base.Professeur = 5;
  // The new file matches the pattern as well, so the clean-up has to leave out the name just
  // written.
  const std::string nom = dossier.Nom("Dupont - 5C.qzt");
  const auto r = EnregistrerMonoFichier(nom, false, base.base, "Dupont - *.qzt");
  ASSERT_TRUE(r.Reussi) << r.Detail;
  EXPECT_FALSE(r.Amovible);
  EXPECT_EQ(r.NomFinal, nom);
  EXPECT_TRUE(r.FichiersNonSupprimes.empty());
  EXPECT_EQ(int64_t(Contenu(nom).size()), TailleFichierProfesseur(base.base));
  EXPECT_FALSE(TFile::Existe(dossier.Nom("Dupont - 3A.qzt")));
  EXPECT_FALSE(TFile::Existe(dossier.Nom("dupont - 4B.QZT")));
  EXPECT_EQ(Contenu(dossier.Nom("Martin - 3A.qzt")), "ancien");
  EXPECT_EQ(Contenu(dossier.Nom("Dupont - 3A.zip")), "ancien");  // not compressed: earlier zips stay
  EXPECT_TRUE(fs::is_symlink(dossier.chemin / "Dupont - lien.qzt"));
  EXPECT_EQ(Contenu(dossier.Nom("dehors/Dupont - 2A.qzt")), "ailleurs");
  EXPECT_EQ(Contenu(dossier.Nom("Dupont - dossier.qzt/x")), "dedans");
  EXPECT_TRUE(services.zippes.empty());
  // Saving again under the same name keeps the new file.
  ASSERT_TRUE(EnregistrerMonoFichier(nom, false, base.base, "Dupont - *.qzt").Reussi);
  EXPECT_EQ(int64_t(Contenu(nom).size()), TailleFichierProfesseur(base.base));
}

TEST(EnregistrementMonoFichier, AmovibleSansAssezDePlaceLaissePrecedentIntact) {
  DossierEssai dossier;
  ServicesEnregistrementEssai services;
  BaseEssai base;
  base.Remplir();
  base.parametres.P[17] = 1;
  // The program folder is global; it is put back right after the second save and before the
  // ASSERT, which could leave the test early.
  const std::string programmeAvant = DonnerRepertoireProgramme();
  std::filesystem::create_directories(dossier.chemin / "programme");
  DefinirRepertoireProgramme(dossier.Nom("programme"));
  std::filesystem::create_directories(dossier.chemin / "cle");
  const std::string nom = dossier.Nom("cle/Base.qzt");
  TFile::RemplacerContenu(nom, "ancien");
  services.amovible = true;
  const uint64_t attendu = uint64_t(DonnerTailleMonoFichier(base.base));
  services.libre = attendu + 19;  // the previous file's place does not count: it stays meanwhile
  auto r = EnregistrerMonoFichier(nom, false, base.base);
  EXPECT_FALSE(r.Reussi);
  EXPECT_TRUE(r.Amovible);
  EXPECT_EQ(r.CleMessage, "KorFichierPasAssezDEspaceLibre");
  EXPECT_TRUE(EstEnregistrementInterrompu());
  EXPECT_TRUE(EstLectureFichierEchouee());
  EXPECT_EQ(Contenu(nom), "ancien");
  EXPECT_EQ(r.Tentatives, 0);
  // Exactly the size + 20 bytes is enough; the previous file's backup goes to the program's folder.
  DefinirLectureFichierEchouee(false);
  services.libre = attendu + 20;
  r = EnregistrerMonoFichier(nom, false, base.base);
  DefinirRepertoireProgramme(programmeAvant);
  ASSERT_TRUE(r.Reussi) << r.Detail;
  EXPECT_FALSE(EstEnregistrementInterrompu());
  EXPECT_EQ(uint64_t(Contenu(nom).size()), attendu);
  EXPECT_EQ(Contenu(dossier.Nom("programme/Base.bak")), "ancien");
  EXPECT_FALSE(TFile::Existe(dossier.Nom("cle/Base.bak")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dossier.chemin / "cle"),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(EnregistrementMonoFichier, FichierProfesseurCompressePourUnLecteurAmovible) {
  DossierEssai dossier;
  ServicesEnregistrementEssai services;
  BaseEssai base;
  base.Remplir();
  // \xC9 is a single non-ASCII byte. The zipper answers with ascii.zip, so the right final name
  // has to be derived from the target.
  for (const char* n : {"\xC9lise - 3A.qzt", "\xC9lise - 3A.zip", "Autre.zip"})
    TFile::RemplacerContenu(dossier.Nom(n), "ancien");
  TModeFichierProfesseur mode;
  base.base.Professeur = 5;
  const uint64_t attendu = uint64_t(TailleFichierProfesseur(base.base));
  const std::string nom = dossier.Nom("\xC9lise - 4B.qzt");
  const std::string motif = "\xC9lise - *.qzt";
  services.amovible = true;

  // The user gives up inserting the disk: nothing is written.
  services.libre = attendu + 20;
  services.abandonDisque = true;
  auto r = EnregistrerMonoFichier(nom, false, base.base, motif);
  EXPECT_FALSE(r.Reussi);
  EXPECT_TRUE(EstEnregistrementInterrompu());
  EXPECT_EQ(dossier.Fichiers(), 3u);
  services.abandonDisque = false;

  // Short of space: compressed, and even the zip does not fit: nothing changes.
  services.libre = 10;
  r = EnregistrerMonoFichier(nom, false, base.base, motif);
  EXPECT_FALSE(r.Reussi);
  EXPECT_EQ(r.Avertissement, "KorOldFichierMessageCompressionDisquette");
  EXPECT_EQ(r.CleMessage, "KorFichierPasAssezDEspaceLibre");
  EXPECT_TRUE(EstLectureFichierEchouee());
  EXPECT_EQ(Contenu(dossier.Nom("\xC9lise - 3A.qzt")), "ancien");
  EXPECT_EQ(dossier.Fichiers(), 3u);

  // Room for the zip only: the zip takes the target's name with ".zip", the earlier files go.
  DefinirLectureFichierEchouee(false);
  // 20 bytes too few for the plain file under the size + 20 rule, but ample for the zip.
  services.libre = attendu;
  r = EnregistrerMonoFichier(nom, false, base.base, motif);
  ASSERT_TRUE(r.Reussi) << r.Detail;
  ASSERT_EQ(services.zippes.size(), 2u);
  EXPECT_EQ(std::filesystem::path(services.zippes.back()).filename().string(), "\xC9lise - 4B.qzt");
  EXPECT_NE(std::filesystem::path(services.zippes.back()).parent_path(), dossier.chemin);  // zipped off the drive
  const std::string zip = dossier.Nom("\xC9lise - 4B.zip");
  EXPECT_EQ(r.NomFinal, zip);
  const std::string octets = Contenu(zip);
  EXPECT_EQ(octets, "ZIP:" + std::to_string(attendu));
  EXPECT_FALSE(TFile::Existe(nom));
  EXPECT_FALSE(TFile::Existe(dossier.Nom("\xC9lise - 3A.qzt")));
  EXPECT_FALSE(TFile::Existe(dossier.Nom("\xC9lise - 3A.zip")));
  EXPECT_EQ(Contenu(dossier.Nom("Autre.zip")), "ancien");
  EXPECT_EQ(dossier.Fichiers(), 2u);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(services.zippes.back()).parent_path()));

  // Without a zipper the file cannot be placed: the whole message, the previous zip intact.
  DonnerServicesEnregistrementMonoFichier().Zipper.Retirer("essai");
  r = EnregistrerMonoFichier(nom, false, base.base, motif);
  EXPECT_FALSE(r.Reussi);
  EXPECT_EQ(r.CleMessage, "KorFichierImpossibleDEcrire");
  EXPECT_NE(r.Message.find(" " + nom + " !\r"), std::string::npos) << r.Message;
  EXPECT_EQ(Contenu(zip), octets);
  EXPECT_EQ(dossier.Fichiers(), 2u);
}

TEST(EnregistrementMonoFichier, LecteurAmovibleDuSysteme) {
  // The test's temporary folder is no removable drive; an absent path answers without failing.
  EXPECT_FALSE(EstSurLecteurAmovible(std::filesystem::temp_directory_path().string()));
  EXPECT_FALSE(EstSurLecteurAmovible("/nulle/part/ici"));
}

// ---------------------------------------------------------------- merging

struct FusionEssai {
  EtatEnvoiDeTest envoi;
  BaseEssai base;
  int32_t professeurSession = 5;
  // Sets the base up as the one the merge works on and enables the merge requests. The installed
  // services capture this, so the destructor empties them, withdraws both request handlers and
  // frees the queued notifications before the members go.
  FusionEssai() {
    base.Remplir();
    TServicesFusion& s = DonnerServicesFusion();
    s.Base.Installer("essai", [this] { return &base.base; });
    s.ProfesseurSession.Installer("essai", [this] { return professeurSession; });
    s.ProfesseurExiste.Installer("essai", [](int32_t i) { return i == 5; });
    InitialiserFusionFichier();
  }
  ~FusionEssai() {
    DonnerServicesFusion() = {};
    for (uint32_t code : {RequeteFusionFichierProfesseur, RequeteFusionFichierAppreciations})
      EnregistrerRequete(code, 0, nullptr);
    LibererFileNotifications();
  }
  // A teacher file for teacher `professeur` carrying .ELE records.
  std::vector<uint8_t> FichierProfesseur(uint16_t professeur, std::map<int32_t, int32_t> eleves) {
    std::vector<uint8_t> octets;
    {
      BaseEssai source;
      source.ele.articles = std::move(eleves);
      TBlocListes bloc;
      // Without these entries the teacher's file would carry no .ELE records.
      for (const auto& [i, v] : source.ele.articles) AjouterAuPerimetre(bloc, 35, i);
      TModeFichierProfesseur mode;
      source.base.Professeur = professeur;
      source.base.Perimetre = &bloc;
      octets = source.Ecrire();
    }
    // Building source replaced the registrations of base's tables, and its destructor then cleared
    // the registry; the merge reads into whatever is registered, so base's tables come back here.
    base.civ.Enregistrer(), base.pro.Enregistrer(), base.per.Enregistrer(), base.ele.Enregistrer();
    return octets;
  }
  std::string Reponse() {
    // First reply to either merge request, or an empty string; clear the recorded replies before
    // looking for a second one.
    for (const auto& m : envoi.serveur.reponses)
      if (m.code == RequeteFusionFichierProfesseur || m.code == RequeteFusionFichierAppreciations) return m.donnees;
    return {};
  }
};

TEST(FusionFichier, FichierProfesseurFusionne) {
  FusionEssai f;
  const auto fichier = f.FichierProfesseur(5, {{20, 200}, {21, 210}});
  EXPECT_EQ(ExecuterRequeteServeur(7, RequeteFusionFichierProfesseur, 0, uint32_t(fichier.size()), fichier.data()), 1);
  const std::string r = f.Reponse();
  ASSERT_EQ(r.size(), 1 + TAILLE_REPONSE_FUSION);
  EXPECT_EQ(r[0], 1);
  EXPECT_EQ(r[2], 0);  // not failed
  EXPECT_EQ(uint8_t(r[5]), 5);
  EXPECT_EQ(f.base.ele.articles.count(20), 1u);
  EXPECT_EQ(f.base.ele.articles.count(21), 1u);
  EXPECT_FALSE(EstModeFichierProfesseur());
  EXPECT_FALSE(ExistentCorrespondances());
  ASSERT_GE(f.envoi.serveur.requetes.size(), 2u);
  EXPECT_EQ(f.envoi.serveur.requetes.front().code, OrdreDebutFusion);
  EXPECT_EQ(f.envoi.serveur.requetes.back().code, OrdreFinFusion);
}

TEST(FusionFichier, EchecAMiCheminNeLaisseRienEtNAnnonceRien) {
  struct Cas {
    const char* nom;
    int session;
    uint16_t professeurFichier;
    bool coupe, recente;
  };
  const Cas cas[] = {
      {"enregistrement incorrect", 5, 5, true, false},
      {"version trop recente", 5, 5, false, true},
      {"fichier d'un autre professeur", 5, 6, false, false},
  };
  for (const Cas& c : cas) {
    FusionEssai f;
    f.professeurSession = c.session;
    auto fichier = f.FichierProfesseur(c.professeurFichier, {{20, 200}, {21, 210}, {22, 220}});
    // Two good records precede it, so a merge that fails here has something to undo.
    if (c.coupe) std::memset(fichier.data() + fichier.size() - 8, 0, 4);  // the last record is bad
    if (c.recente) DefinirVersion(fichier, 10, 1, 0, 0);
    const auto articles = f.base.ele.articles;
    const auto trous = f.base.ele.trous;
    const auto parametres = f.base.parametres.P;
    const auto compteurs = f.base.parametres.Compteurs2;
    ExecuterRequeteServeur(7, RequeteFusionFichierProfesseur, 0, uint32_t(fichier.size()), fichier.data());
    const std::string r = f.Reponse();
    ASSERT_EQ(r.size(), 1 + TAILLE_REPONSE_FUSION) << c.nom;
    EXPECT_EQ(r[2], 1) << c.nom;
    EXPECT_EQ(f.base.ele.articles, articles) << c.nom;
    EXPECT_EQ(f.base.ele.trous, trous) << c.nom;
    EXPECT_EQ(f.base.parametres.P, parametres) << c.nom;
    EXPECT_EQ(f.base.parametres.Compteurs2, compteurs) << c.nom;
    EXPECT_TRUE(f.envoi.serveur.paquets.empty()) << c.nom;
    EXPECT_TRUE(f.envoi.serveur.notifications.empty()) << c.nom;
    EXPECT_EQ(DonnerNombreNotificationsEnFile(), 0u) << c.nom;
  }
}

TEST(FusionFichier, FichierAppreciations) {
  FusionEssai f;
  TableEssai fgn{{}, {}, ".FGN"}, agn{{}, {}, ".AGN"};
  fgn.Enregistrer();
  agn.Enregistrer();
  // Builds the appreciations file: a 66-byte header with the version at 2 and the two counts at 10
  // and 12, then 8 bytes per record (ident, ident * 10), then the 4-byte teacher. Two families and
  // one appreciation give 66 + 24 + 4 = 94 bytes. Counts are stored in one byte here, so each list
  // must stay below 256 entries.
  auto fichier = [](uint16_t version, std::vector<int32_t> familles, std::vector<int32_t> appreciations) {
    std::vector<uint8_t> o(66, 0);
    o[0] = o[1] = 0xFF;
    o[2] = uint8_t(version);
    o[10] = uint8_t(familles.size());
    o[12] = uint8_t(appreciations.size());
    for (const auto* l : {&familles, &appreciations})
      for (int32_t i : *l) {
        const int32_t r[2] = {i, i * 10};
        o.insert(o.end(), reinterpret_cast<const uint8_t*>(r), reinterpret_cast<const uint8_t*>(r) + 8);
      }
    o.insert(o.end(), {9, 0, 0, 0});  // the teacher the client names: not trusted
    return o;
  };
  EXPECT_EQ(TraiterRequeteRadirir(RequeteFusionFichierAppreciations, 0, 3, "abc"), 0);
  EXPECT_EQ(TraiterRequeteRadirir(0x80070009, 0, 3, "abc"), 0);
  int32_t vu = -1;
  TTableMonoFichier t = *DonnerTableMonoFichier(".AGN");
  auto lire = t.Lire;
  // Wraps the registered reader to note which teacher the merge reports while reading. lire holds
  // the former function by value because t.Lire is being replaced.
  t.Lire = [&vu, lire](TFlux& flux, int32_t n, const TypeVersion& v) {
    vu = DonnerProfesseurFusion();
    lire(flux, n, v);
  };
  EnregistrerTableMonoFichier(".AGN", t);
  auto bon = fichier(9, {1, 2}, {3});
  EXPECT_EQ(ExecuterRequeteServeur(7, RequeteFusionFichierAppreciations, 0, uint32_t(bon.size()), bon.data()), 1);
  // The length 2 is needed: the literal contains a zero byte, at which a plain const char*
  // conversion would stop.
  EXPECT_EQ(f.Reponse(), std::string("\x01\x00", 2));
  EXPECT_EQ(fgn.articles.size(), 2u);
  EXPECT_EQ(vu, 5);  // the session's teacher, not the 9 of the request
  // A bad record half-way: nothing of the file stays; an old writer is refused as a failure.
  for (auto mauvais : {fichier(9, {4, 0}, {}), fichier(7, {4}, {})}) {
    // Reponse returns the first match, which would otherwise still be the reply to the good file.
    // In the first bad file ident 4 is valid and comes before the 0, so it has to be taken out
    // again.
    f.envoi.serveur.reponses.clear();
    ExecuterRequeteServeur(7, RequeteFusionFichierAppreciations, 0, uint32_t(mauvais.size()), mauvais.data());
    EXPECT_EQ(f.Reponse(), std::string("\x01\x01", 2));
    EXPECT_EQ(fgn.articles.size(), 2u);
  }
}

TEST(FusionFichier, TableDeCorrespondance) {
  // Entries are keyed by a first number and the file's ident together, so ident 4 can map to 40
  // under 1 and to 99 under 2. An ident without an entry is left as it is and reported as false.
  int32_t ident = 4;
  EXPECT_FALSE(AjouterCorrespondanceIdent(1, 4, 40));  // no table
  CreerCorrespondances();
  EXPECT_TRUE(AjouterCorrespondanceIdent(1, 4, 40));
  EXPECT_FALSE(AjouterCorrespondanceIdent(1, 4, 41));  // the first one stays
  EXPECT_TRUE(AjouterCorrespondanceIdent(2, 4, 99));
  EXPECT_TRUE(TraduireIdentFichier(ident, 1));
  EXPECT_EQ(ident, 40);
  ident = 5;
  EXPECT_FALSE(TraduireIdentFichier(ident, 1));
  EXPECT_EQ(ident, 5);
  DetruireCorrespondances();
  EXPECT_FALSE(ExistentCorrespondances());
}

}  // namespace
}  // namespace korvale
