/*
 * Checks the table of medical information: its 23 defaults, labels unique within a type, the
 * protection of the defaults, and an order read back from a stream. Changes and deletions act on
 * the current record, so the search or creation before them chooses what they touch. Refusals are
 * told apart by a secondary code, which Code extracts.
 */
#include "domain/schoollife/KorInfoMedicale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/orders/KorOrdreReseau.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/orders/OrdresKor_InfoMedicale.h"
#include "foundation/text/BinaryFormatter.h"
#include "network/orders/FSModeRequete.h"
#include "network/orders/OrdreReseau.h"
#include "tests/domain/structure/EleveDeTest.h"

namespace korvale {
namespace {

class InfosMedicales : public essai::Eleve {
 protected:
  void AvantBase() override {
    // The orders are initialised here because the last test writes one to a stream and reads it
    // back as an object.
    InitialiserOrdresReseau();
    InitialiserOrdreReseauKorVale();
    InitialiserRelationDossierInfoMedical();
  }
  static uint32_t Code(bool ok, const IPtr<IResultatParCode>& r) {
    // 0 stands for success, but also for a failure that gave no result object.
    return ok || !r ? 0 : dynamic_cast<TResultatParCode*>(r.get())->DonnerCodeSecondaire();
  }
  static std::vector<std::pair<std::string, bool>> DeType(uint8_t type) {
    std::vector<std::pair<std::string, bool>> infos;
    ParcourirInfosMedicalesDeType(type, [&] {
      infos.emplace_back(DonnerLibelleInfoMedicale(), InfoMedicaleCourante().Alimentaire != 0);
      return false;
    });
    return infos;
  }
};

TEST_F(InfosMedicales, ANewBaseHoldsTheTwentyThreeDefaultsAndASecondRunCreatesNone) {
  EXPECT_EQ(TableInfoMedicale().Nombre(), 23u);
  EXPECT_EQ(CompterInfosMedicalesDeType(0), 5u);
  EXPECT_EQ(CompterInfosMedicalesDeType(1), 15u);
  EXPECT_EQ(CompterInfosMedicalesDeType(2), 3u);
  // The food allergies are the first eight created (idents 6 to 13).
  for (uint32_t ident = 6; ident <= 20; ++ident) {
    ASSERT_TRUE(RechercherInfoMedicale(ident));
    EXPECT_EQ(InfoMedicaleCourante().TypeInfo, 1);
    // The 15 defaults of type 1 have idents 6 to 20, of which 6 to 13 are the food ones; 21 is the
    // first of type 2, used below.
    EXPECT_EQ(InfoMedicaleCourante().Alimentaire, ident <= 13 ? 1 : 0) << ident;
  }
  EXPECT_TRUE(CreerInfosMedicalesParDefaut(0));
  EXPECT_EQ(TableInfoMedicale().Nombre(), 23u);
  // The walk of a type keeps to it, in label order; positions by type and rank agree with it.
  const auto restrictions = DeType(2);
  ASSERT_EQ(restrictions.size(), 3u);
  EXPECT_EQ(restrictions[0].first, "casher");
  EXPECT_EQ(restrictions[2].first, "v\xE9g\xE9tarien");
  // Ranks start at 1 in label order, so rank 2 of type 2 is halal, after casher.
  ASSERT_TRUE(PositionnerInfoMedicaleDeType(2, 2));
  EXPECT_EQ(DonnerLibelleInfoMedicale(), "halal");
  EXPECT_EQ(DonnerInfoMedicaleALaPosition(DonnerPositionPremiereInfoMedicaleDeType(2)),
            DonnerReferenceInfoMedicale(21));
  EXPECT_EQ(DonnerInfoMedicaleALaPosition(0), 0u);
}

TEST_F(InfosMedicales, LabelsAreUniqueWithinATypeWhateverTheirCase) {
  IPtr<IResultatParCode> r;
  EXPECT_TRUE(CreerInfoMedicale(1, "Kiwi", true, 0));
  const uint32_t kiwi = TableInfoMedicale().NumeroCourant();
  EXPECT_TRUE(CreerInfoMedicale(2, "KIWI", false, 0));  // another type
  EXPECT_EQ(Code(CreerInfoMedicale(1, "kiwi", false, 0, &r), r), 37u);
  ASSERT_TRUE(CreerInfoMedicale(1, "Fraise", true, 0));
  // Fraise was created last and is current, so the rename applies to it; the clash gives 4 where a
  // creation gives 37.
  EXPECT_EQ(Code(ModifierLibelleInfoMedicale("KIWI", 0, &r), r), 4u);
  EXPECT_EQ(DonnerLibelleInfoMedicaleDeReference(kiwi), "Kiwi");
  EXPECT_TRUE(ModifierLibelleInfoMedicale(std::string(70, 'f'), 0));
  EXPECT_EQ(DonnerLibelleInfoMedicale(), std::string(50, 'f'));
  // 15 defaults plus Kiwi and the renamed Fraise; the KIWI of type 2 is not counted.
  EXPECT_EQ(CompterInfosMedicalesDeType(1), 17u);
}

TEST_F(InfosMedicales, DefaultsKeepTheirLabelAndAreDeletedOnlyWhenForced) {
  IPtr<IResultatParCode> r;
  ASSERT_TRUE(RechercherInfoMedicaleParLibelle("LAIT", 1));
  EXPECT_TRUE(EstInfoMedicaleParDefaut());
  EXPECT_EQ(Code(ModifierLibelleInfoMedicale("lait de vache", 0, &r), r), 8u);
  EXPECT_TRUE(ModifierAlimentaireInfoMedicale(false, 0));  // the food flag of a default may change
  EXPECT_EQ(InfoMedicaleCourante().Alimentaire, 0);
  EXPECT_EQ(Code(SupprimerInfoMedicale(false, 0, &r), r), 38u);
  EXPECT_TRUE(SupprimerInfoMedicale(true, 1));  // checks only
  EXPECT_EQ(TableInfoMedicale().Nombre(), 23u);
  EXPECT_TRUE(SupprimerInfoMedicale(true, 0));
  EXPECT_EQ(TableInfoMedicale().Nombre(), 22u);
  // A default key's text under another type is no default; the missing default comes back alone.
  ASSERT_TRUE(CreerInfoMedicale(2, "lait", false, 0));
  EXPECT_FALSE(EstInfoMedicaleParDefaut());
  EXPECT_TRUE(ModifierLibelleInfoMedicale("sans lait", 0));
  EXPECT_TRUE(CreerInfosMedicalesParDefaut(0));
  // 22 after the deletion, plus the added record now called "sans lait", plus the restored
  // default.
  EXPECT_EQ(TableInfoMedicale().Nombre(), 24u);
  EXPECT_TRUE(RechercherInfoMedicaleParLibelle("lait", 1));
}

// A model order whose file record arrives one byte short is refused (code 11), nothing written.
TEST_F(InfosMedicales, AShortModelIsRefusedWithNothingWritten) {
  TArticleInfoMedicale modele{};
  modele.TypeInfo = 1;
  modele.Libelle.Ecrire("Kiwi");
  // The pass with 0 missing bytes is the control: it shows that the refusal comes from the lost
  // byte alone.
  for (int64_t manque : {0, 1}) {
    auto* ordre = korvale::Creer<TOrdreCreerInfoMedicaleSurModele>(reinterpret_cast<const uint8_t*>(&modele), uint8_t{1});
    TBinaryFormatter requete;
    requete.EcrireObjet(ordre, Mode<TFSModeRequete>());
    ordre->Free();
    // Cuts the end of the stream; it is then rewound, as reading starts from the current position.
    requete.DonnerFlux()->DefinirTaille(requete.DonnerFlux()->Taille() - manque);
    requete.DonnerFlux()->DefinirPosition(0);
    auto* recu = dynamic_cast<TOrdreCreerInfoMedicaleSurModele*>(requete.LireObjetInstance(Mode<TFSModeRequete>()));
    ASSERT_NE(recu, nullptr);
    IPtr<IResultatParCode> r;
    const bool ok = EstResultatSucces(recu->Executer(Comportement<TComportementLocal>()), r);
    recu->Free();
    EXPECT_EQ(Code(ok, r), manque == 0 ? 0u : 11u) << manque;
  }
  // Still 23 although the complete record was accepted: the 1 given to the order asks for checks
  // only, as in the deletion test above.
  EXPECT_EQ(TableInfoMedicale().Nombre(), 23u);
}

}  // namespace
}  // namespace korvale
