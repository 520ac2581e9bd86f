// The whole base written into one stream and read back: the same records in another base, the
// slices a teacher's session does not get, and a stream that does not read whole leaving the
// base as it was.
#include "web/streams/FluxBase.h"

#include <gtest/gtest.h>

#include <map>

#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Flux.h"
#include "foundation/text/BinaryFormatter.h"
#include "netbase/NetFichier.h"
#include "netbase/domain/BaseDomaineEssai.h"
#include "tests/netbase/domain/TableKorEssai.h"

namespace korvale {
namespace {

using Enregistrements = std::map<int32_t, int32_t>;  // ident -> load

constexpr uint8_t ELEVES = 38, ENVOIS = 5, CLASSES = 7;

class FluxBase : public essai::BaseDomaine {
 protected:
  FluxBase() : BaseDomaine({{ELEVES, ".ELE"}, {ENVOIS, ".ENV"}, {CLASSES, ".CLA"}}) {}
  void TearDown() override {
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
  void Remplir() {
    Ajouter(ELEVES, 1, 100);
    Ajouter(ELEVES, 2, 200);
    Ajouter(ELEVES, 7, -5);
    Ajouter(ENVOIS, 3, 33);
    Ajouter(CLASSES, 9, 99);
  }

  essai::TDossierEssai dossierAutre_{"fluxbase-autre"};
  essai::PBaseDomaine autre_;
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
  int positionne = 0, retabli = 0;
  PositionneurProfesseurFluxBase().Installer("essai", [&](int32_t professeur) -> std::function<void()> {
    EXPECT_EQ(professeur, 41);
    ++positionne;
    return [&] { ++retabli; };
  });
  struct TOublier {
    ~TOublier() { PositionneurProfesseurFluxBase().Retirer("essai"); }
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
  EXPECT_EQ(positionne, 1);
  EXPECT_EQ(retabli, 1);
}

TEST_F(FluxBase, AStreamThatDoesNotReadWholeLeavesTheBaseAsItWasAndSaysSo) {
  // The stream: another base's records.
  TKorCustomNetBase& autre = Autre();
  {
    TIndiceBaseTemporaire indice(1);
    uint8_t r[essai::TAILLE_MEMOIRE_DOMAINE] = {};
    for (int32_t ident : {50, 51, 52}) {
      std::memcpy(r + 4, &ident, 4);
      uint32_t numero = 0;
      auto* t = dynamic_cast<TNetXi*>(autre.DonnerTableNetXi(DonnerNumerosTablesDeBase(1)[ELEVES]));
      ASSERT_EQ(t->Creer(r, numero), nullptr);
    }
  }
  TFluxMemoire entier;
  EcrireBaseDansFlux(autre, entier, "ABC", 0);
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
    TFluxMemoire flux(c.octets);
    try {
      LireBaseDepuisFlux(*base_, flux);
      ADD_FAILURE() << c.nom << ": no failure reported";
    } catch (const EExceptionFluxBase& e) {
      EXPECT_NE(e.Message().find("Base re\xE7ue non lue"), std::string::npos) << c.nom << ": " << e.Message();
    }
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
  TRestaurationServicesDomaineBase services;
  struct TRetablir {
    ~TRetablir() { TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 0}); }
  } retablir;
  InstallerParametresBaseDomaine();
  TNetBase::DefinirVersionProgramme({"", 10, 0, 1, 10});
  base_->DefinirVersion({"", 10, 0, 1, 10}, true);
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

}  // namespace
}  // namespace korvale
