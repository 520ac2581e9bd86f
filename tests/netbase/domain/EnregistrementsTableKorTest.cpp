// A domain table's records in a mono-file: written in key order or from a perimeter list, read
// back into the table, skipped in teacher-file mode, and a bad record stops the load.
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <vector>

#include "foundation/objects/Flux.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "netbase/files/MonoFichier.h"

namespace korvale {
namespace {

class EnregistrementsTableKor : public essai::BaseDomaine {
 protected:
  EnregistrementsTableKor() : BaseDomaine({{38, ".ELE"}}) {}
  void TearDown() override {
    DefinirLectureFichierEchouee(false);
    DefinirModeFichierProfesseur(false);
    BaseDomaine::TearDown();
  }
  TNetXiKor& Eleves() { return *dynamic_cast<TNetXiKor*>(Table(38)); }
  // The file records (ident, load, 4 zero bytes) of the given idents.
  static std::vector<uint8_t> Fichier(std::initializer_list<int32_t> idents) {
    std::vector<uint8_t> o;
    for (int32_t i : idents) {
      const int32_t r[3] = {i, i * 10, 0};
      o.insert(o.end(), reinterpret_cast<const uint8_t*>(r), reinterpret_cast<const uint8_t*>(r) + 12);
    }
    return o;
  }
  std::vector<int32_t> Idents() {
    std::vector<int32_t> idents;
    for (bool ok = LirePremierXi(Xi(38), 1); ok; ok = LireSuivantXi(Xi(38), 1)) idents.push_back(Ident(Xi(38)));
    return idents;
  }
};

TEST_F(EnregistrementsTableKor, WrittenInKeyOrderOrFromAListWithTheCurrentRecordKept) {
  for (int32_t i : {30, 10, 20}) Ajouter(38, i, i * 10);
  ASSERT_TRUE(Eleves().ChercherParIdent(20));
  TFluxMemoire tout;
  ASSERT_TRUE(Eleves().EcrireEnregistrements(tout, nullptr));
  EXPECT_EQ(tout.Donnees(), Fichier({10, 20, 30}));
  // A list: its idents in its order; an ident the table does not hold is passed over.
  const std::set<int32_t> liste = {30, 10, 99};
  TFluxMemoire partiel;
  ASSERT_TRUE(Eleves().EcrireEnregistrements(partiel, &liste));
  EXPECT_EQ(partiel.Donnees(), Fichier({10, 30}));
  EXPECT_EQ(Ident(Xi(38)), 20);  // still the record made current before
  EXPECT_EQ(Eleves().TailleDonnees(3), 36u);
}

TEST_F(EnregistrementsTableKor, ReadBackIntoTheTableWithoutSlotsUntilSaved) {
  const std::vector<uint8_t> octets = Fichier({5, 7, 6});
  TFluxMemoire flux(std::string(octets.begin(), octets.end()));
  Eleves().ChargerEnregistrements(flux, 3);
  EXPECT_EQ(flux.Position(), 36);
  EXPECT_EQ(Idents(), (std::vector<int32_t>{5, 6, 7}));
  ASSERT_TRUE(Eleves().ChercherParIdent(7));
  int32_t position = -1, charge = 0;
  std::memcpy(&position, Xi(38), 4);
  std::memcpy(&charge, Xi(38) + 8, 4);
  EXPECT_EQ(position, 0);
  EXPECT_EQ(charge, 70);
  EXPECT_FALSE(EstLectureFichierEchouee());
  // What was read writes back the same bytes (in key order).
  TFluxMemoire relu;
  ASSERT_TRUE(Eleves().EcrireEnregistrements(relu, nullptr));
  EXPECT_EQ(relu.Donnees(), Fichier({5, 6, 7}));
}

TEST_F(EnregistrementsTableKor, TeacherFileModeConsumesTheRecordsAndAddsNothing) {
  Ajouter(38, 1, 10);
  const std::vector<uint8_t> octets = Fichier({5, 6, 7, 8});
  TFluxMemoire flux(std::string(octets.begin(), octets.end()));
  {
    TModeFichierProfesseur mode;
    Eleves().ChargerEnregistrements(flux, 4);
  }
  EXPECT_EQ(flux.Position(), 48);
  EXPECT_EQ(Idents(), (std::vector<int32_t>{1}));
  EXPECT_FALSE(EstLectureFichierEchouee());
}

TEST_F(EnregistrementsTableKor, ABadRecordStopsTheLoadAndSetsTheReadFailedFlag) {
  struct Cas {
    const char* nom;
    std::vector<uint8_t> octets;
    int32_t nombre;
    std::vector<int32_t> restent;
  };
  std::vector<uint8_t> coupe = Fichier({5, 6});
  coupe.resize(20);  // the second record is cut short
  const std::vector<Cas> cas = {
      {"record cut short", coupe, 2, {1, 5}},
      {"ident already held (unique key)", Fichier({5, 1, 6}), 3, {1, 5}},
      {"count beyond the stream", Fichier({5}), 4, {1, 5}},
  };
  for (const Cas& c : cas) {
    Table(38)->CreerTableXi();  // a new, empty table
    Ajouter(38, 1, 10);
    DefinirLectureFichierEchouee(false);
    TFluxMemoire flux(std::string(c.octets.begin(), c.octets.end()));
    EXPECT_THROW(Eleves().ChargerEnregistrements(flux, c.nombre), EReadLumError) << c.nom;
    EXPECT_TRUE(EstLectureFichierEchouee()) << c.nom;
    EXPECT_EQ(Idents(), c.restent) << c.nom;
  }
  // Once the flag is set, the next table stops at its first record.
  Table(38)->CreerTableXi();
  const std::vector<uint8_t> bon = Fichier({9});
  TFluxMemoire flux(std::string(bon.begin(), bon.end()));
  EXPECT_THROW(Eleves().ChargerEnregistrements(flux, 1), EReadLumError);
}

// A whole base written as a mono-file through its domain table and read back holds the same
// records; a bad record puts the table back as it was.
TEST_F(EnregistrementsTableKor, AWholeBaseThroughTheMonoFileReadsBackTheSameRecords) {
  TTableMonoFichier t;
  t.Nombre = [this] { return static_cast<int32_t>(Eleves().DonnerNombreArticles()); };
  t.Taille = [this](int32_t n) { return static_cast<int64_t>(Eleves().TailleDonnees(static_cast<uint32_t>(n))); };
  t.Ecrire = [this](TFlux& flux, const TListePerimetre* liste) { return Eleves().EcrireEnregistrements(flux, liste); };
  t.Lire = [this](TFlux& flux, int32_t nombre, const TypeVersion&) { Eleves().ChargerEnregistrements(flux, nombre); };
  t.Instantane = [this] {
    TFluxMemoire flux;
    Eleves().EcrireEnregistrements(flux, nullptr);
    return flux.Donnees();
  };
  t.Restaurer = [this](const std::vector<uint8_t>& o) {
    Table(38)->CreerTableXi();
    TFluxMemoire flux(std::string(o.begin(), o.end()));
    const bool echec = EstLectureFichierEchouee();
    DefinirLectureFichierEchouee(false);
    Eleves().ChargerEnregistrements(flux, static_cast<int32_t>(o.size() / 12));
    DefinirLectureFichierEchouee(echec);
  };
  t.Vider = [this] { Table(38)->CreerTableXi(); };
  EnregistrerTableMonoFichier(".ELE", t);
  for (int32_t i : {12, 3, 7}) Ajouter(38, i, i * 10);
  TParametresBaseFichier parametres;
  parametres.Tableau1.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
  parametres.Tableau2.assign(TAILLE_ENTREE_TABLEAU_PARAMETRES, 0);
  TBaseMonoFichier base;
  base.Parametres = &parametres;
  TFluxMemoire ecrit;
  ASSERT_TRUE(EcrireMonoFichier(ecrit, base));
  EXPECT_EQ(int64_t(ecrit.Donnees().size()), DonnerTailleMonoFichier(base));
  Table(38)->CreerTableXi();
  Ajouter(38, 99);  // emptied by the read of a whole base
  const std::vector<uint8_t> octets = ecrit.Donnees();
  TFluxMemoire lu(std::string(octets.begin(), octets.end()));
  TEnteteMonoFichierLu entete;
  ASSERT_TRUE(LireMonoFichier(lu, base, entete));
  EXPECT_EQ(Idents(), (std::vector<int32_t>{3, 7, 12}));
  TFluxMemoire relu;
  ASSERT_TRUE(Eleves().EcrireEnregistrements(relu, nullptr));
  EXPECT_EQ(relu.Donnees(), Fichier({3, 7, 12}));
  // The same file whose last record repeats the ident before it: the table stays as it was.
  std::vector<uint8_t> abime = octets;
  std::memcpy(abime.data() + abime.size() - 12, abime.data() + abime.size() - 24, 4);  // last ident = previous one
  TFluxMemoire flux(std::string(abime.begin(), abime.end()));
  EXPECT_FALSE(LireMonoFichier(flux, base, entete));
  EXPECT_EQ(Idents(), (std::vector<int32_t>{3, 7, 12}));
  OublierTablesMonoFichier();
}

}  // namespace
}  // namespace korvale
