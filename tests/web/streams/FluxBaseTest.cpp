// The whole base written into one stream and read back: the same records in another base, the
// slices a teacher's session does not get, and a stream that does not read whole leaving the
// base as it was.
#include "web/streams/FluxBase.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>

#include "domain/reference/KorParametresBase.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetFichier.h"
#include "netbase/files/EnteteFichierBase.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "tests/netbase/domain/TableKorEssai.h"

namespace korvale {
namespace {

using Enregistrements = std::map<int32_t, int32_t>;  // ident -> load

constexpr uint8_t ELEVES = 38, ENVOIS = 5, CLASSES = 7;

class FluxBase : public essai::BaseDomaine {
 protected:
  FluxBase() : BaseDomaine({{ELEVES, ".ELE"}, {ENVOIS, ".ENV"}, {CLASSES, ".CLA"}}) {}
  // The teachers' unit is started before the base, as the program starts it: started later (by
  // the first use of its table, when a teacher's session is written), it would declare its tables
  // for the bases made after, and a base read back would expect files this base never had.
  void SetUp() override {
    InitialiserFondation();
    TableProfesseur();
    BaseDomaine::SetUp();
  }
  void TearDown() override {
    if (services_) {
      TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 0});
      services_.reset();
    }
    if (autre_) {
      TIndiceBaseTemporaire indice(1);
      autre_.reset();
    }
    BaseDomaine::TearDown();
  }

  // A second base (index 1) with the same tables, empty.
  TKorCustomNetBase& Autre() {
    TIndiceBaseTemporaire indice(1);
    autre_.reset(new TKorCustomNetBase(1));
    autre_->DefinirVersion({"", 10, 0, 1, 0}, true);
    autre_->CreerBase(dossierAutre_ / "Autre.KOR", {}, nullptr);
    return *autre_;
  }
  static Enregistrements Contenu(TKorCustomNetBase& base, uint8_t code) {
    TIndiceBaseTemporaire indice(base.DonnerIndex());
    auto* table = dynamic_cast<TNetXi*>(base.DonnerTableNetXi(DonnerNumerosTablesDeBase(base.DonnerIndex())[code]));
    return essai::ContenuTableKorEssai(table->DonnerXi());
  }
  // The stream of another base (index 1, "Autre.KOR") holding these students alone.
  std::string FluxAutre(std::initializer_list<int32_t> eleves) {
    TKorCustomNetBase& autre = Autre();
    {
      TIndiceBaseTemporaire indice(1);
      uint8_t r[essai::TAILLE_MEMOIRE_DOMAINE] = {};
      for (int32_t ident : eleves) {
        std::memcpy(r + 4, &ident, 4);
        uint32_t numero = 0;
        auto* t = dynamic_cast<TNetXi*>(autre.DonnerTableNetXi(DonnerNumerosTablesDeBase(1)[ELEVES]));
        EXPECT_EQ(t->Creer(r, numero), nullptr);
      }
    }
    TFluxMemoire flux;
    EcrireBaseDansFlux(autre, flux, "ABC", 0);
    return flux.Texte();
  }
  // The main file with its parameters block, and the program and the base in version `v` (all
  // put back when the test ends).
  void EnVersion(const TypeVersion& v) {
    services_.emplace();
    InstallerParametresBaseDomaine();
    TNetBase::DefinirVersionProgramme(v);
    base_->DefinirVersion(v, true);
    base_->InitialiserDonnees();
  }
  // Hands the bytes over as a stream: they must be refused, and say so.
  void Refuser(const char* nom, const std::string& octets) {
    TFluxMemoire flux(octets);
    try {
      LireBaseDepuisFlux(*base_, flux);
      ADD_FAILURE() << nom << ": no failure reported";
    } catch (const EExceptionFluxBase& e) {
      EXPECT_NE(e.Message().find("Base re\xE7ue non lue"), std::string::npos) << nom << ": " << e.Message();
    }
  }
  // Every table of a base, by code.
  static std::map<uint8_t, Enregistrements> Tables(TKorCustomNetBase& base) {
    std::map<uint8_t, Enregistrements> tables;
    for (uint8_t code : {ELEVES, ENVOIS, CLASSES}) tables[code] = Contenu(base, code);
    return tables;
  }
  void Remplir() {
    Ajouter(ELEVES, 1, 100);
    Ajouter(ELEVES, 2, 200);
    Ajouter(ELEVES, 7, -5);
    Ajouter(ENVOIS, 3, 33);
    Ajouter(CLASSES, 9, 99);
  }

  essai::TDossierEssai dossierAutre_{"fluxbase-autre"};
  essai::PBaseDomaine autre_;
  std::optional<TRestaurationServicesDomaineBase> services_;
};

TEST_F(FluxBase, TheWholeBaseReadsBackIntoAnotherBaseWithTheSameRecords) {
  Remplir();
  TFluxMemoire flux;
  EcrireBaseDansFlux(*base_, flux, "ABC", 0);
  // It opens with the first file's name.
  flux.DefinirPosition(0);
  {
    TBinaryFormatterWithSize f(&flux, false);
    std::string nom;
    ASSERT_GT(f.LireString(nom), 0);
    EXPECT_EQ(nom, "Base.KOR");
  }
  TKorCustomNetBase& autre = Autre();
  flux.DefinirPosition(0);
  LireBaseDepuisFlux(autre, flux);
  for (uint8_t code : {ELEVES, ENVOIS, CLASSES}) EXPECT_EQ(Contenu(autre, code), Contenu(*base_, code)) << int(code);
  EXPECT_EQ(Contenu(autre, ELEVES), (Enregistrements{{1, 100}, {2, 200}, {7, -5}}));
  // The base keeps its own files.
  EXPECT_EQ(autre.DonnerNomFichier(), dossierAutre_ / "Autre.KOR");
}

TEST_F(FluxBase, ATeachersSessionGetsTheSlicesOfSentItemsEmptyTheGuestCodeAloneGetsEverything) {
  Remplir();
  // The unit that places the teacher table on the session's teacher (this base has none).
  InitialiserFluxBase();
  struct TOublier {
    ~TOublier() { PositionneurProfesseurFluxBase().Retirer("FluxBase"); }
  } oublier;
  struct TCas {
    const char* code;
    int32_t professeur;
    bool envoisVides;
  } cas[] = {{"INV", 41, true}, {"INV", 0, false}, {"ABC", 41, false}};
  for (const TCas& c : cas) {
    TFluxMemoire flux;
    EcrireBaseDansFlux(*base_, flux, c.code, c.professeur);
    flux.DefinirPosition(0);
    TKorCustomNetBase& autre = Autre();
    LireBaseDepuisFlux(autre, flux);
    EXPECT_EQ(Contenu(autre, ENVOIS).empty(), c.envoisVides) << c.code << " " << c.professeur;
    EXPECT_EQ(Contenu(autre, ELEVES), Contenu(*base_, ELEVES)) << c.code << " " << c.professeur;
  }
}

TEST_F(FluxBase, AStreamThatDoesNotReadWholeLeavesTheBaseAsItWasAndSaysSo) {
  // The stream: another base's records.
  TFluxMemoire entier(FluxAutre({50, 51, 52}));
  Remplir();
  const Enregistrements eleves = Contenu(*base_, ELEVES), classes = Contenu(*base_, CLASSES);

  struct TCas {
    const char* nom;
    std::string octets;
  } cas[] = {
      {"cut in the last file", entier.Texte().substr(0, entier.Texte().size() - 3)},
      {"cut after the first files", entier.Texte().substr(0, entier.Texte().size() * 2 / 3)},
      {"no name", std::string("\x05\0\0\0", 4)},
      {"a path for a name", std::string("\x06\0\0\0../KOR", 10)},
      {"empty", std::string()},
  };
  for (const TCas& c : cas) {
    Refuser(c.nom, c.octets);
    EXPECT_EQ(Contenu(*base_, ELEVES), eleves) << c.nom;
    EXPECT_EQ(Contenu(*base_, CLASSES), classes) << c.nom;
  }
  // The whole stream still reads.
  entier.DefinirPosition(0);
  LireBaseDepuisFlux(*base_, entier);
  EXPECT_EQ(Contenu(*base_, ELEVES), (Enregistrements{{50, 0}, {51, 0}, {52, 0}}));
}

// A base whose main file names, in its parameters block, another version than its header: the
// tables are declared again for that version half-way through the read, and the stream is read
// whole in it. A block naming no version is refused and the base stays as it was.
TEST_F(FluxBase, AMainFileWhoseBlockNamesAnotherVersionIsReadWholeOrRefused) {
  EnVersion({"", 10, 0, 1, 10});
  Remplir();
  TFluxMemoire flux;
  EcrireBaseDansFlux(*base_, flux, "ABC", 0);
  const std::string entier = flux.Texte();
  constexpr size_t bloc = 4 + 8 + 4 + 316;  // the name, the main file's size, its header
  ASSERT_EQ(entier.substr(bloc, 8), std::string("\x0A\0\0\0\x01\0\x0A\0", 8));
  const struct {
    const char* nom;
    std::string version;
    bool lu;
  } cas[] = {{"10.0.0.0", std::string("\x0A\0\0\0\0\0\0\0", 8), true}, {"no version", std::string(8, '\0'), false}};
  for (const auto& c : cas) {
    TKorCustomNetBase& autre = Autre();
    std::string octets = entier;
    octets.replace(bloc, 8, c.version);
    TFluxMemoire modifie(octets);
    try {
      LireBaseDepuisFlux(autre, modifie);
      EXPECT_TRUE(c.lu) << c.nom << ": read";
    } catch (const EExceptionFluxBase& e) {
      EXPECT_FALSE(c.lu) << c.nom << ": " << e.Message();
    }
    for (uint8_t code : {ELEVES, ENVOIS, CLASSES})
      EXPECT_EQ(Contenu(autre, code), c.lu ? Contenu(*base_, code) : Enregistrements{}) << c.nom << " " << int(code);
  }
}

// A stream can read whole and still give a base whose save the opening refuses: here the server
// runs a program older than the base handed over (10.0.0 against a base of 10.0.1). The
// parameters block still reads, but the header a save writes names a version later than the
// program's, which no opening reads. Such a stream is refused before the base is touched, every
// table as it was; a stream of the server's own version is taken, saved, and reopens.
TEST_F(FluxBase, AStreamWhoseSavedFormWouldNotReopenIsRefusedAndAGoodOneSavedReopens) {
  EnVersion({"", 10, 0, 0, 50});
  Remplir();
  for (int32_t ident = 20; ident < 30; ++ident) Ajouter(CLASSES, ident, ident * 10);
  // The stream: another base's records, written in 10.0.1.
  const std::string entier = FluxAutre({60, 61});
  constexpr size_t bloc = 4 + 9 + 4 + 316;  // the name "Autre.KOR", the main file's size, its header
  ASSERT_EQ(entier.substr(bloc, 8), std::string("\x0A\0\0\0\x01\0\0\0", 8));

  // The same records in the server's version.
  std::string octets = entier;
  octets.replace(bloc, 8, std::string("\x0A\0\0\0\0\0\x32\0", 8));
  // The same, but the file after the main one is of another save (another base identifier): it
  // would give no table, which an opening refuses.
  std::string autreEnregistrement = octets;
  uint32_t taillePrincipal = 0;
  std::memcpy(&taillePrincipal, octets.data() + 4 + 9, 4);
  autreEnregistrement[4 + 9 + 4 + taillePrincipal + 4 + POSITION_IDENTIFIANT_BASE + 5] ^= 1;

  const auto avant = Tables(*base_);
  ASSERT_EQ(avant.at(CLASSES).size(), 11u);
  const struct {
    const char* nom;
    std::string octets;
  } refuses[] = {{"a later version", entier}, {"a table file of another save", autreEnregistrement}};
  for (const auto& c : refuses) {
    Refuser(c.nom, c.octets);
    EXPECT_EQ(Tables(*base_), avant) << c.nom;
    EXPECT_EQ(base_->DonnerVersion().Revision, 0u) << c.nom;
  }

  // The stream of the server's version is taken; saved, the base reopens with its records.
  TFluxMemoire bonne(octets);
  LireBaseDepuisFlux(*base_, bonne);
  const auto recue = Tables(*base_);
  EXPECT_EQ(recue.at(ELEVES), (Enregistrements{{60, 0}, {61, 0}}));
  EXPECT_TRUE(recue.at(CLASSES).empty());
  TResultat* r = base_->Enregistrer(nullptr, nullptr);
  ASSERT_EQ(r, nullptr) << r->DonnerMessage();
  base_->FermerFichiers();
  const std::string nom = base_->DonnerNomFichier();
  base_.reset(new TKorCustomNetBase(0));
  ASSERT_TRUE(base_->LireDepuisFichier(nom, {}, nullptr))
      << (base_->DonnerCompteRendu() ? base_->DonnerCompteRendu()->DonnerMessage() : "");
  EXPECT_EQ(Tables(*base_), recue);
}

}  // namespace
}  // namespace korvale
