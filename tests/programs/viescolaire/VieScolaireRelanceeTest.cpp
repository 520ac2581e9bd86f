// The school-life office's day over a restarted demonstration school: what the screens derive
// from the base (the weeks and period shown, the reasons the criteria accept, the sanction lists'
// filter) stands after a load as it does after a change, and a punishment and a sanction entered
// from the students' lists are still listed once the server started again.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "database/xi/Xi.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/reference/KorPeriode.h"
#include "domain/schoollife/KorAbsence.h"
#include "domain/schoollife/KorMotifAbsence.h"
#include "domain/schoollife/KorMotifRetard.h"
#include "domain/schoollife/KorNatureSanction.h"
#include "domain/schoollife/KorPunition.h"
#include "domain/schoollife/KorSanction.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "foundation/system/DomaineHebdomadaire.h"
#include "screens/attendance/EcnAffAbsenceVS.h"
#include "screens/attendance/EcnAffRecapAbsRet.h"
#include "screens/attendance/EcnAffGrilleAbsRetEleve.h"
#include "screens/attendance/KorAffRecapitulatifElevesClasse.h"
#include "screens/attendance/EcnEtatAbsRet.h"
#include "screens/discipline/EcnAffListePunition.h"
#include "screens/discipline/EcnAffListeSanction.h"
#include "screens/discipline/KorAffPunition.h"
#include "screens/discipline/KorAffSanction.h"
#include "screens/general/EcnListeClasses.h"
#include "screens/people/EcnAffInfosEleve.h"
#include "ui/lists/TableDeTri.h"
#include "tests/programs/viescolaire/BaseRelanceeDeTest.h"

namespace korvale {
namespace {

TEST(VieScolaireRelancee, WhatTheScreensDeriveFromTheBaseIsBuiltByTheLoad) {
  SurBaseRelancee(
      "vie-etat", [](TSessionHeadless&) {},
      [](TSessionHeadless& s) {
        const TEtatAbsRet& e = EtatAbsRet();
        // The week holding today is shown and filtered on.
        EXPECT_EQ(e.SemainesAffichees, DonnerDomaineSemaineCourante());
        TDateTime debut = 0, fin = 0;
        DonnerSemaineCourante(-1, debut, fin);
        EXPECT_EQ(e.PeriodeAbsencesDebut, debut);
        EXPECT_EQ(e.PeriodeAbsencesFin, fin);
        // Every reason of the base, and "no reason", passes the letters' criteria.
        EXPECT_EQ(e.CriteresAbsences.Motifs.size(), size_t(TableMotifAbsence().Nombre()) + 1);
        EXPECT_EQ(e.CriteresRetards.Motifs.size(), size_t(TableMotifRetard().Nombre()) + 1);
        EXPECT_EQ(e.CriteresAbsences.Reglee, 2) << "unsettled absences only";
        // The sanction lists' filter holds every nature, every decider and every class.
        const TFiltreSanctions& f = FiltreSanctions();
        EXPECT_EQ(f.Natures.size(), size_t(TableNatureSanction().Nombre()) + 1);
        size_t decideurs = 1;
        ParcourirAgentsParNom([&] { return ++decideurs, false; });
        EXPECT_EQ(f.Agents.size(), decideurs);
        EXPECT_EQ(f.Classes.size(), size_t(TableClasse().Nombre()));
        EXPECT_LT(f.Debut, f.Fin);

        // The student's attendance page opens on that week, its arrows move it.
        OuvrirEcranEnregistre(s, "GrilleAbsRetEleve");
        CliquerLigneListeAnnexe(s, 4);
        ASSERT_NE(FicheGrilleAbsRetEleve, nullptr);
        TFicheGrilleAbsRetEleve& g = *FicheGrilleAbsRetEleve;
        EXPECT_FALSE(g.LabelSemaines->Caption().empty());
        const int32_t semaine = TMethodesDomaine::DonnerPremiereSemaine(EtatAbsRet().SemainesAffichees);
        const bool suivante = g.BtnSemaineSuivante->Enabled(), precedente = g.BtnSemainePrecedente->Enabled();
        EXPECT_TRUE(suivante || precedente) << "week " << semaine;
        s.click(suivante ? g.BtnSemaineSuivante : g.BtnSemainePrecedente);
        s.processMessages();
        EXPECT_EQ(TMethodesDomaine::DonnerPremiereSemaine(EtatAbsRet().SemainesAffichees), semaine + (suivante ? 1 : -1));
      });
}

// The first run enters a punishment and a sanction from the students' lists' creation lines; the
// second finds them in the student's lists and the sanction in its class's list of the week.
TEST(VieScolaireRelancee, APunishmentAndASanctionCreatedFromTheListsOutliveARestart) {
  uint32_t eleve = 0, punition = 0, sanction = 0;
  SurBaseRelancee(
      "vie-creation",
      [&](TSessionHeadless& s) {
        OuvrirEcranEnregistre(s, "PunitionsEleves");
        CliquerLigneListeAnnexe(s, 4);
        ASSERT_NE(FicheAffSaisiePunition, nullptr);
        TFicheAffSaisiePunition& p = *FicheAffSaisiePunition;
        ASSERT_EQ(p.Eleves.size(), 1u);
        eleve = p.Eleves.front();
        TLumStringList& lp = *p.ListePunition->Liste();
        ASSERT_EQ(lp.FixedRows(), 2) << "the creation line under the titles";
        const size_t avant = LignesPunitionsAffichees().size();
        CliquerLigneCreation(s, lp);
        ASSERT_EQ(LignesPunitionsAffichees().size(), avant + 1);
        std::vector<uint32_t> choisies;
        p.DonnerPunitionsSelectionnees(choisies);
        ASSERT_EQ(choisies.size(), 1u) << "the new punishment is selected for its panel";
        punition = choisies.front();
        EXPECT_EQ(CopiePunition(punition).NumeroEleve, eleve);
        EXPECT_TRUE(p.Saisie->PanelFondSaisie->Visible());
        Capturer(s, "punition-creee");

        OuvrirEcranEnregistre(s, "SanctionsEleves");
        ASSERT_NE(FicheAffSaisieSanction, nullptr);
        TFicheAffSaisieSanction& f = *FicheAffSaisieSanction;
        ASSERT_EQ(f.Eleves, std::vector<uint32_t>{eleve});
        TLumStringList& ls = *f.ListeSanction->Liste();
        ASSERT_EQ(ls.FixedRows(), 2);
        CliquerLigneCreation(s, ls);
        f.DonnerSanctionsSelectionnees(choisies);
        ASSERT_EQ(choisies.size(), 1u);
        sanction = choisies.front();
        EXPECT_TRUE(EstSanction(sanction));
        Capturer(s, "sanction-creee");
      },
      [&](TSessionHeadless& s) {
        ASSERT_TRUE(EstSanction(sanction));
        OuvrirEcranEnregistre(s, "PunitionsEleves");
        CliquerLigneListeAnnexe(s, 4);
        ASSERT_EQ(FicheAffSaisiePunition->Eleves, std::vector<uint32_t>{eleve});
        const auto& punitions = LignesPunitionsAffichees();
        EXPECT_TRUE(std::any_of(punitions.begin(), punitions.end(), [&](const auto& l) { return l.Punition == punition; }));
        OuvrirEcranEnregistre(s, "SanctionsEleves");
        const auto& sanctions = LignesSanctionsAffichees();
        EXPECT_TRUE(std::any_of(sanctions.begin(), sanctions.end(), [&](const auto& l) { return l.Sanction == sanction; }));
        // The class's list of this week, through the filter the load built.
        TFiltreSanctions criteres = FiltreSanctions();
        ConstruireLignesSanctionsClasses(criteres);
        const auto& classe = LignesSanctionsAffichees();
        EXPECT_TRUE(std::any_of(classe.begin(), classe.end(), [&](const auto& l) { return l.Sanction == sanction; }));
      });
}

// The class card's school-life page of a class that has absences and lateness: each recap panel
// with rows takes its share of the page (more than an empty panel's 80 pixels) and shows its
// title, its headers and its first rows (the others scroll).
TEST(VieScolaireRelancee, TheClassSchoolLifePageShowsItsRecapRows) {
  SurBaseRelancee(
      "vie-classe", [](TSessionHeadless&) {},
      [](TSessionHeadless& s) {
        OuvrirEcranEnregistre(s, "FicheClasse");
        int32_t ligne6A = 0;
        for (uint32_t ligne = 1; ligne6A == 0 && PositionnerXi(TableTriClasses, 1, ligne); ++ligne)
          TableClasse().SurReference(uint32_t(LigneDeTri(TableTriClasses).Numero), [&] {
            if (ClasseCourante().Nom.Lire() == "6A") ligne6A = int32_t(ligne);
            return true;
          });
        ASSERT_GT(ligne6A, 0);
        CliquerLigneListeAnnexe(s, ligne6A);
        ASSERT_NE(FicheAffichageInfosEleve, nullptr);
        TFicheAffichageInfosEleve& f = *FicheAffichageInfosEleve;
        ASSERT_TRUE(f.Onglets[PageFicheAbsences]->TabVisible());
        const TRect onglet = f.OngletInfosEleve->TabRect(PageFicheAbsences);
        s.click(f.OngletInfosEleve, {(onglet.Left + onglet.Right) / 2, (onglet.Top + onglet.Bottom) / 2});
        s.processMessages();
        ASSERT_NE(FicheAbsencesElevesVS, nullptr);
        TFicheAbsencesElevesVS& v = *FicheAbsencesElevesVS;
        ASSERT_TRUE(v.FRecapitulatifClasseAffiche);
        Capturer(s, "classe-6A-vie-scolaire");
        int32_t avecLignes = 0;
        for (TPanelRecapitulatifElevesClasse* p : {v.FRecapAbsences, v.FRecapRetards}) {
          ASSERT_NE(p, nullptr);
          if (p->NombreLignes() == 0) continue;
          ++avecLignes;
          const TLumStringList& g = *p->Grille;
          EXPECT_GT(p->Parent()->Height(), 80) << p->Name();
          EXPECT_GE(g.ClientHeight(), (g.FixedRows() + std::min(p->NombreLignes(), 4)) * g.DefaultRowHeight()) << p->Name();
          EXPECT_GE(p->Parent()->Height(), p->PanelEntete->Height() + g.Height()) << p->Name();
        }
        EXPECT_GT(avecLignes, 0) << "6A has absences or lateness in the period";
      });
}


// Every student of the demonstration has guardians: over the loaded base the attendance list
// marks each absence and lateness of the week shown as having a guardian, so its SMS cells
// offer the sending instead of the no-recipient text.
TEST(VieScolaireRelancee, TheAttendanceRowsOfAStudentWithGuardiansHaveAGuardian) {
  SurBaseRelancee(
      "vie-responsables", [](TSessionHeadless&) {},
      [](TSessionHeadless&) {
        std::vector<uint32_t> eleves;
        ParcourirAbsences([&] {
          if (std::find(eleves.begin(), eleves.end(), AbsenceCourante().Eleve) == eleves.end())
            eleves.push_back(AbsenceCourante().Eleve);
          return false;
        });
        ASSERT_FALSE(eleves.empty());
        for (uint32_t eleve : eleves) EXPECT_FALSE(EstEleveSansResponsable(eleve)) << "student " << eleve;
        // The whole year shown, so that every row is in the period.
        TEtatAbsRet& e = EtatAbsRet();
        const TypeDomaineHebdomadaire semaines = e.SemainesAffichees;
        TypeDomaineHebdomadaire annee;
        for (int32_t semaine = 0; semaine < 56; ++semaine) annee.Ajouter(semaine);
        e.SemainesAffichees = annee;
        for (uint8_t mode : {uint8_t(0), uint8_t(1)}) {
          RemplirLignesElevesListe(mode, eleves);
          int32_t lignes = 0;
          for (bool ok = LirePremierXi(LignesAbsRet, 1); ok; ok = LireSuivantXi(LignesAbsRet, 1)) {
            const TLigneAbsRet& l = LigneAbsRetCourante();
            if (l.Genre != glaAbsence && l.Genre != glaRetard) continue;
            ++lignes;
            EXPECT_EQ(l.DansPeriode, 1) << "mode " << int(mode) << ", row " << lignes;
            EXPECT_EQ(l.AvecResponsable, 1) << "mode " << int(mode) << ", row " << lignes;
          }
          EXPECT_GT(lignes, 0) << "mode " << int(mode);
        }
        DetruireLignesAbsRet(LignesAbsRet);
        e.SemainesAffichees = semaines;
      });
}

}  // namespace
}  // namespace korvale
