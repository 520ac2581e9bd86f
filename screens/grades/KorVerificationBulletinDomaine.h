#pragma once
// The report-card verification's questions answered from the open base (selected period,
// connected session). Classes, levels, teachers, students and subjects are given by their
// position in name order (key 2 of their table), as the verification's rows keep them.
#include <cstdint>

#include "screens/grades/KorAffVerificationBulletin.h"

namespace korvale {

// The student's appreciation of slot `creneau` (1 to 3) for the service, period and class is
// missing, or holds only blanks.
bool AppreciationServiceManquanteDansBase(uint32_t service, uint32_t eleve, int32_t creneau, uint32_t periode,
                                          uint32_t classe);
// The same for a general appreciation of kind `genre` (1 to 3, 7 the school-life office's).
bool AppreciationGeneraleManquanteDansBase(uint32_t eleve, int32_t genre, uint32_t classe, uint32_t periode);
// The service's assignments of the selected period, and those the student has a grade in.
TDevoirsEleveVerifie DevoirsEleveDansBase(uint32_t service, uint32_t eleve);

// The verification over the open base. Classes to check are those not in history whose
// division is the selected period's (any division for a period outside the divisions), and, in
// a teacher session, of which the connected teacher is a principal teacher. The report-card kind
// of a class gives the items: its three appreciation sections (service slots A to C), its text
// blocks 1 to 3 (general slots A to C) and 7 (the school-life office's), its orientation phases
// 1 to 4 (kinds 1 to 4, when the selected period is of their phase).
class TSourceVerificationBulletinDomaine : public ISourceVerificationBulletin {
 public:
  std::vector<TClasseVerifiee> Classes(uint32_t classe, int32_t niveau) override;
  std::vector<TServiceVerifie> ServicesDeProfesseur(int32_t professeur, uint32_t classe) override;
  std::vector<TEleveVerifie> ElevesDeService(const TServiceVerifie& service) override;
  std::vector<TEleveVerifie> ElevesDeClasse(const TClasseVerifiee& classe) override;
  std::vector<TServiceVerifie> ServicesDeEleve(const TEleveVerifie& eleve) override;
  TUsageBulletinVerification Usage(const TClasseVerifiee& classe) override;
  std::array<TProfesseurVerifie, 2> ProfesseursPrincipaux(const TClasseVerifiee& classe) override;
  bool EstProfesseurPrincipal(const TProfesseurVerifie& professeur, const TClasseVerifiee& classe) override;
  bool AppreciationServiceManquante(const TServiceVerifie& service, const TEleveVerifie& eleve,
                                    int32_t creneau) override;
  bool AppreciationGeneraleManquante(const TEleveVerifie& eleve, int32_t genre) override;
  bool OrientationManquante(const TEleveVerifie& eleve, int32_t genre) override;
  TDevoirsEleveVerifie Devoirs(const TServiceVerifie& service, const TEleveVerifie& eleve) override;
  bool DroitSaisieGenerale() override;
  bool SessionProfesseur() override;
  std::array<bool, 4> OrientationsDeLaPeriode() override;
  std::string TexteIdentite(int32_t numeroColonne, const TLigneVerification& ligne) override;
  std::vector<TChoixVerification> ChoixNiveaux() override;
  std::vector<TChoixVerification> ChoixClasses(int32_t niveau) override;
  std::vector<TChoixVerification> ChoixProfesseurs() override;

  // A service of the base as the verification sees it (teacher, subject and complement
  // positions, linked flag, taught in the selected period).
  static TServiceVerifie ServiceVerifie(uint32_t service);
};

}  // namespace korvale
