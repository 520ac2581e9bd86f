#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <random>

#include "BaseDomaineEssai.h"
#include "tests/netbase/domain/TableKorEssai.h"
#include "netbase/VerificationNetBase.h"

namespace korvale {
namespace {

// A domain base in the per-table file format: three tables, saved, reopened and verified.
class VerificationBaseKor : public essai::BaseDomaine {
 protected:
  VerificationBaseKor() : BaseDomaine({{14, ".CLA"}, {38, ".ELE"}, {47, ".DEV"}}) {}

  // ident -> payload of every record of a table.
  std::map<int32_t, int32_t> Contenu(uint8_t code) { return essai::ContenuTableKorEssai(Xi(code)); }
  void Rouvrir() {
    base_.reset(new TKorCustomNetBase(0));
    ASSERT_TRUE(base_->LireDepuisFichier(dossier_ / "Base.KOR", {}, nullptr))
        << (base_->DonnerCompteRendu() ? base_->DonnerCompteRendu()->DonnerMessage() : "");
  }
  std::string Verifier(bool& ok) {
    TTraceurTexte traceur;
    TVerificateurNetFichiers verificateur(base_.get(), &traceur);
    ok = verificateur.VerifierFichiers("Synchro");
    return static_cast<TFluxMemoire&>(traceur.Flux()).Texte();
  }
};

constexpr uint8_t kCodes[] = {14, 38, 47};

// Random changes in three tables, saved, reopened: the same records, and the files match memory.
TEST_F(VerificationBaseKor, RandomChangesSurviveSaveAndReopen) {
  std::mt19937 alea(77);
  std::map<int32_t, int32_t> attendu[3];
  int32_t ident = 1;
  for (int i = 0; i < 400; ++i) {
    const size_t n = alea() % 3;
    const uint8_t code = kCodes[n];
    const int action = static_cast<int>(alea() % 4);
    if (action < 2 || attendu[n].empty()) {
      const int32_t charge = static_cast<int32_t>(alea());
      Ajouter(code, ident, charge);
      attendu[n][ident++] = charge;
      continue;
    }
    auto it = attendu[n].begin();
    std::advance(it, static_cast<long>(alea() % attendu[n].size()));
    ASSERT_TRUE(Table(code)->ChercherParIdent(static_cast<uint32_t>(it->first)));
    const uint32_t numero = DonnerNumeroCourantXi(Xi(code));
    if (action == 2) {
      ASSERT_EQ(Table(code)->Detruire(numero), nullptr);
      attendu[n].erase(it);
    } else {
      std::vector<uint8_t> r(Xi(code), Xi(code) + essai::TAILLE_MEMOIRE_DOMAINE);
      it->second ^= 0x5A5A;
      std::memcpy(r.data() + 8, &it->second, 4);
      ASSERT_EQ(Table(code)->Modifier(numero, r.data()), nullptr);
    }
  }
  ASSERT_EQ(base_->DonnerNombreTables(), 3);
  TResultat* r = base_->Enregistrer(nullptr, nullptr);
  ASSERT_EQ(r, nullptr) << r->DonnerMessage();
  Rouvrir();
  for (size_t n = 0; n < 3; ++n) EXPECT_EQ(Contenu(kCodes[n]), attendu[n]) << int(kCodes[n]);
  bool ok = false;
  const std::string trace = Verifier(ok);
  EXPECT_TRUE(ok) << trace;
  EXPECT_TRUE(trace.empty());
}

// One byte of a slot changed on disk: the check fails and names the difference and the slot.
TEST_F(VerificationBaseKor, OneChangedSlotByteIsTracedWithItsPosition) {
  Ajouter(38, 5, 50);
  Ajouter(38, 9, 90);
  Ajouter(14, 1, 10);
  ASSERT_EQ(base_->Enregistrer(nullptr, nullptr), nullptr);
  bool ok = false;
  std::string trace = Verifier(ok);
  EXPECT_TRUE(ok) << trace;
  base_->FermerFichiers();
  {
    // Header 316, ident counter 4, then 12-byte slots from slot 0 (the header block): a byte
    // of the payload of slot 2.
    std::fstream f(dossier_ / "Base.ELE", std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(316 + 4 + 2 * 12 + 6);
    f.put('Z');
  }
  trace = Verifier(ok);
  EXPECT_FALSE(ok);
  EXPECT_NE(trace.find("Articles diff\xE9rents"), std::string::npos) << trace;
  EXPECT_NE(trace.find("Position = 2"), std::string::npos) << trace;
  EXPECT_NE(trace.find(".ELE"), std::string::npos) << trace;
}

}  // namespace
}  // namespace korvale
