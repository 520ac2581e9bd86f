/*
 * Moves students between the base and mono-files, then repairs or upgrades them once a base is
 * loaded. The registered size, write and read routines choose the full or the restricted layouts
 * at each call; in teacher-file mode, reading matches records with existing students instead of
 * inserting them. After a load, the checks run first and the version-dependent upgrades follow if
 * a conversion is under way. The upgrades use the current student and the hooks of other tables,
 * and skip the work of a hook that is not set. Two further routines convert old internship links
 * and tidy extra first names.
 */
#include "domain/structure/KorEleveMonoFichier.h"

#include <functional>
#include <span>
#include <vector>

#include "domain/structure/KorAutorisationProfesseur.h"
#include "domain/structure/KorClasse.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveIdentification.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorEleveNoms.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorEleveRequetes.h"
#include "domain/structure/KorProfesseur.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "foundation/values/Octets.h"
#include "netbase/NotificationsModification.h"
#include "netbase/NetXiKor.h"
#include "netbase/NotificationsModification.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "netbase/files/FusionFichier.h"
#include "users/DroitsSession.h"
#include "users/MotDePasse.h"

namespace korvale {

namespace {

// The form the next read or write takes: the restricted copy's layouts or the full ones.
TTableMonoFichier FormeMonoFichierEleve() {
  return EstBaseRestreinteProfesseur() ? TableEleve().FormeMonoFichier(DispositionsMonoFichierEleveRestreint())
                                       : TableEleve().FormeMonoFichier();
}

std::span<const TDispositionFichier> DispositionsMonoFichierEleve() {
  // Must make the same choice as FormeMonoFichierEleve, or the size announced would not match the
  // bytes written.
  return EstBaseRestreinteProfesseur() ? DispositionsMonoFichierEleveRestreint()
                                       : std::span<const TDispositionFichier>(DESCRIPTION_ELEVE.DispositionsMonoFichier);
}

// The base's student that the file's student `lu` (ident `ident` in the file) stands for
// becomes current: same ident, else same identity, else same national identifier, else same
// ELENOET and school code.
bool TrouverEleveFichierProfesseur(uint32_t ident, const TArticleEleve& lu) {
  TTableDomaine& t = TableEleve();
  const uint8_t* modele = reinterpret_cast<const uint8_t*>(&lu);
  // The order runs from the surest match to the weakest, and the first success leaves that student
  // current. An empty national identifier or a zero ELENOET is not searched, since it would match
  // any student who lacks one too.
  return t.RechercherParIdent(ident) || t.Rechercher(2, modele) || (!lu.INE.Lire().empty() && t.Rechercher(6, modele)) ||
         (lu.ELENOET != 0 && t.Rechercher(3, modele));
}

// What a teacher's file brings to the matched student (current): its appeal flag, and the ASSR
// and B2I levels the base student lacks.
void ReporterEleveFichierProfesseur(const TArticleEleve& lu) {
  TTableDomaine& t = TableEleve();
  // The appeal flag is overwritten whenever it differs, while the levels below only fill a gap. It
  // is handled before the input right is tested, as it depends on another right.
  if (AvecDroitSaisieOrientation() && EleveCourant().Appel != lu.Appel)
    t.ModifierChamp(ChampEleve::Appel, &lu.Appel, 0x0210);
  // The teacher the file is merged for, else the session's.
  const int32_t fusion = DonnerProfesseurFusion();
  const uint32_t professeur =
      fusion != 0 ? TableProfesseur().DonnerReference(static_cast<uint32_t>(fusion)) : DonnerProfesseurConnecte();
  if (DonnerDroitSaisieProfesseur(professeur, false) == 0) return;
  // A level already in the base wins: base 0 and file 2 gives 2, but base 1 and file 2 stays 1.
  if (EleveCourant().NiveauASSR == 0 && lu.NiveauASSR != 0)
    t.ModifierChamp(ChampEleve::NiveauASSR, &lu.NiveauASSR, 0x0211);
  if (EleveCourant().NiveauB2I == 0 && lu.NiveauB2I != 0) ModifierNiveauB2IEleve(lu.NiveauB2I);
}

void LireElevesFichierProfesseur(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  TTableDomaine& t = TableEleve();
  // The file's version decides the record size, so the buffer and every read below follow the old
  // layout, not today's.
  const TDispositionFichier& f = DispositionDeVersionTableDomaine(DispositionsMonoFichierEleve(), version);
  std::vector<uint8_t> tampon(f.Taille);
  for (int32_t i = 0; i < nombre; ++i) {
    if (flux.Lire(tampon.data(), f.Taille) != f.Taille) VerifierLectureFichier(-1);
    VerifierLectureFichier();
    // Emptied for each record, so that nothing from the previous student shows through where an
    // older layout lacks a field.
    TArticleEleve lu{};
    t.VersMemoire(f, tampon.data(), reinterpret_cast<uint8_t*>(&lu), CM_Creation);
    // Unchecked read: a mono-file record read whole.
    const uint32_t ident = octets_le::LireU32(tampon.data());
    // The record's bytes are already consumed here, so dropping a student leaves the stream at the
    // start of the next one.
    if (t.Xi() == nullptr || !TrouverEleveFichierProfesseur(ident, lu)) continue;  // dropped
    // Comes after the match because IdentCourant is then the base student's ident, which may
    // differ from the file's when the match was made by identity or number.
    AjouterCorrespondanceIdent(t.Description().Code, static_cast<int32_t>(ident), static_cast<int32_t>(t.IdentCourant()));
    ReporterEleveFichierProfesseur(lu);
  }
}

bool EstVersionAvantEleves(const TypeVersion& v, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  return EstVersionAnterieureANumeros(v, a, b, c, d, 4);
}

// Every student in turn, inside one base-modification bracket.
void PourChaqueEleve(const std::function<void()>& action) {
  // Held until the walk ends, so all the changes of one pass share a single bracket.
  TModificationBase modification;
  // The comma runs the action, then answers false, which lets the walk continue.
  ParcourirEleves([&] { return action(), false; });
}

}  // namespace

void InstallerMonoFichierEleve() {
  // Starts from the table's general form and replaces three routines; the rest of the form stays
  // as the table gives it.
  TTableMonoFichier forme = TableEleve().FormeMonoFichier();
  forme.Taille = DonnerTailleEleves;
  forme.Ecrire = EcrireEleves;
  forme.Lire = LireEleves;
  EnregistrerTableMonoFichier(DESCRIPTION_ELEVE.Extension, std::move(forme));
}

// Widened before the product, which could overflow 32 bits: 4,000,000 records of 688 bytes make
// 2,752,000,000. The last layout of the list is taken as the one written.
int64_t DonnerTailleEleves(int32_t nombre) { return int64_t(nombre) * DispositionsMonoFichierEleve().back().Taille; }

bool EcrireEleves(TFlux& flux, const TListePerimetre* liste) { return FormeMonoFichierEleve().Ecrire(flux, liste); }

void LireEleves(TFlux& flux, int32_t nombre, const TypeVersion& version) {
  if (EstModeFichierProfesseur())
    LireElevesFichierProfesseur(flux, nombre, version);
  else
    FormeMonoFichierEleve().Lire(flux, nombre, version);
}

// ---------------------------------------------------------------- after a load

TOptionsChargementEleves& OptionsChargementEleves() {
  // One shared instance, not reset here after a load: a flag stays set until someone clears it.
  static TOptionsChargementEleves options;
  return options;
}

void VerifierElevesApresChargementBase() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  if (base == nullptr || TableEleve().Xi() == nullptr) return;
  const TypeVersion version = base->DonnerVersionFichier();
  VerifierElevesApresChargement(version);
  if (base->EstOperationEnCours(OP_Conversion)) VerifierElevesApresConversion(version);
}

void VerifierElevesApresChargement(const TypeVersion& version) {
  if (TableEleve().Xi() == nullptr) return;
  if (OptionsChargementEleves().VerificationForcee && !EstModeFichierProfesseur()) {
    TTableDomaine& t = TableEleve();
    PourChaqueEleve([&] {
      const TArticleEleve& e = EleveCourant();
      // The current status is cleared only if the previous one still points to an existing record;
      // a dangling reference changes nothing.
      if (e.StatutPrecedent != 0 && e.StatutCourant != 0 && t.ExisteReference(ChampEleve::StatutPrecedent, e.StatutPrecedent)) {
        const uint32_t aucun = 0;
        t.ModifierChamp(ChampEleve::StatutCourant, &aucun, 0x0209);
      }
    });
  }
  // A version of 0 is a base made here, never an old one.
  if (version.Majeur != 0 && EstVersionAvantEleves(version, 9, 0, 0, 0)) SeparerPrenomsEleves();
}

void VerifierElevesApresConversion(const TypeVersion& version) {
  TTableDomaine& t = TableEleve();
  if (t.Xi() == nullptr || version.Majeur == 0) return;
  if (EstVersionAvantEleves(version, 8, 0, 0, 0))
    PourChaqueEleve([] {
      if (EleveCourant().Historique != 0) return;
      std::string login;
      GenererLoginEleve(login);
      // Saved before the walk moves on, so that the next student's uniqueness test sees it: two
      // students named MARTIN get MARTIN and MARTIN1.
      ModifierLoginEleve(login);
      ModifierMotDePasseEleve(TMotDePasse::CoderTexte(GenererMotDePasseAleatoireEleve(6)), false);
    });
  if (EstVersionAvantEleves(version, 9, 0, 0, 0)) {
    const auto& repasRegime = ServicesEleve().RepasRegime;
    PourChaqueEleve([&] {
      const uint32_t regime = EleveCourant().RegimeCourant;
      if (repasRegime && regime != 0 && t.ExisteReference(ChampEleve::RegimeCourant, regime))
        ModifierRepasJoursOuvresEleve(repasRegime(regime));
    });
    SeparerPrenomsEleves();
  }
  if (EstVersionAvantEleves(version, 9, 0, 0, 16)) PourChaqueEleve([] { MarquerEleve(0); });
  if (EstVersionAvantEleves(version, 9, 0, 1, 0) || OptionsChargementEleves().CreerBrevets) {
    const TServicesEleve& s = ServicesEleve();
    if (s.DerniereClasseSurAnnee && s.ExisteBrevet && s.OperationBrevet)
      PourChaqueEleve([&] {
        const uint32_t eleve = t.NumeroCourant();
        // Students who already have a brevet record are passed over, so asking again through
        // CreerBrevets creates no second one.
        if (!EstClasseDeTroisieme(s.DerniereClasseSurAnnee(eleve)) || s.ExisteBrevet(eleve)) return;
        const uint8_t b2i = EleveCourant().NiveauB2I;
        // The default A2 subject is the brevet's rule for a new record.
        if (s.OperationBrevet(eleve, 0x024F, 0) && b2i == 2) s.OperationBrevet(eleve, 0x0252, 1);
      });
  }
  if (EstVersionAvantEleves(version, 10, 0, 1, 0)) {
    std::vector<uint32_t> eleves;
    // The numbers are gathered first and the order is then given once for the whole list, instead
    // of changing students during the walk.
    ParcourirEleves([&] { return eleves.push_back(t.NumeroCourant()), false; });
    if (!eleves.empty()) {
      TModificationBase modification;
      ExecuterOrdreEleves(TChampOrdreEleve::IdentSconetT, eleves, static_cast<uint32_t>(-1));
    }
  }
}

uint32_t SeparerPrenomsEleves() {
  TTableDomaine& t = TableEleve();
  uint32_t changes = 0;
  if (t.Xi() == nullptr) return 0;
  PourChaqueEleve([&] {
    // A copy, because the search for a namesake below moves the table to other records.
    const TArticleEleve e = EleveCourant();
    std::string p1, p2, p3;
    SeparerPrenoms(e.Prenom.Lire(), p1, p2, p3);
    const auto rogner = [](std::string s) {
      // On a text of blanks only, find_first_not_of gives npos and everything is erased; the next
      // line then computes npos + 1 = 0 and erases nothing more.
      s.erase(0, s.find_first_not_of(' '));
      s.erase(s.find_last_not_of(' ') + 1);
      return s;
    };
    if (rogner(p1) == rogner(e.Prenom.Lire())) return;
    bool homonyme;
    {
      // The inner block ends this guard before the writes, which would otherwise land on the
      // namesake the search found.
      TTableDomaine::TPosition position(t);
      homonyme = RechercherEleveParIdentite(e.Nom.Lire(), p1, e.DateNaissance);
    }
    // "MARIE ANNE" stays whole if a "MARIE" with the same name and birth date exists, as the split
    // would give two students one identity.
    if (homonyme) return;
    t.ModifierTexte(ChampEleve::Prenom, p1, 0x0202);
    t.ModifierTexte(ChampEleve::Prenom2, p2, 0x024C);
    t.ModifierTexte(ChampEleve::Prenom3, p3, 0x024D);
    ++changes;
  });
  return changes;
}

void ConvertirMaitresDeStageEleves() {
  const TServicesEleve& s = ServicesEleve();
  if (s.CreerStage) {
    const std::map<uint32_t, uint32_t>& maitres = MaitresDeStageLus();
    for (const auto& [eleve, entreprise] : EntreprisesDeStageLues()) {
      const auto maitre = maitres.find(eleve);
      s.CreerStage(eleve, entreprise, maitre != maitres.end() ? maitre->second : 0);
    }
    // Second pass for masters whose student has no company in the first list, so that no student
    // is converted twice.
    for (const auto& [eleve, maitre] : maitres)
      if (EntreprisesDeStageLues().count(eleve) == 0)
        s.CreerStage(eleve, s.EntrepriseDuMaitre ? s.EntrepriseDuMaitre(maitre) : 0, maitre);
  }
  // Done even when no hook creates internships, so the associations never outlive this call.
  OublierMaitresDeStageLus();
}

// Note the order of the last two parameters, third name before second: both are string references,
// so a swapped call would still compile.
void EpurerAutresPrenoms(const std::string& prenom, const std::string& defaut2, const std::string& defaut3,
                         std::string& prenom3, std::string& prenom2) {
  if (prenom.empty()) return;
  // Defaults are filled in before the test below, so a default that repeats the first name is
  // cleared as well.
  if (prenom2.empty()) prenom2 = defaut2;
  if (prenom3.empty()) prenom3 = defaut3;
  // Equal to the first name, or the beginning of one of its words.
  const auto repete = [&](const std::string& autre) {
    if (autre.empty()) return false;
    // Goes on after a hit inside a word: in "MARIANNE ANNE", "ANNE" is found at 4, after an I,
    // then at 9, after a space, and counts as repeated.
    for (size_t i = prenom.find(autre); i != std::string::npos; i = prenom.find(autre, i + 1))
      if (i == 0 || prenom[i - 1] == ' ') return true;
    return false;
  };
  if (repete(prenom2)) prenom2.clear();
  if (repete(prenom3)) prenom3.clear();
}

}  // namespace korvale
