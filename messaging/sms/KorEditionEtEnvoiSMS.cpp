/*
 * Takes one SMS text from a list screen to its recipients. Each public sending function hands its
 * kind's lambdas to the shared template `EnvoyerSMSDeGenre`, which chooses a source, turns it into
 * record numbers, counts what can go, runs the dialog through a hook, and then extracts or
 * confirms and sends. The meaning of a recipient number depends on the kind: guardian persons are
 * coded references, the others plain record numbers. Work that follows a sending runs only after
 * it has succeeded.
 */
#include "messaging/sms/KorEditionEtEnvoiSMS.h"

#include <algorithm>
#include <utility>

#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/reference/KorAgent.h"
#include "domain/structure/KorEleveParcours.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsableRecherches.h"
#include "domain/structure/TableDomaine.h"
#include "foundation/text/Traduction.h"
#include "messaging/sms/GestionSMS.h"
#include "messaging/sms/KorListePersonnels.h"
#include "messaging/sms/KorListeResponsables.h"
#include "messaging/sms/KorSMS.h"
#include "messaging/sms/KorSMSType.h"
#include "platform/AffichageMessage.h"

namespace korvale {

namespace {

// The record numbers as the domain's counting routines take them.
struct TListeDe : TListeNumerosLocale {
  // Appends at the end, so the domain's counting and marking routines receive the recipients in
  // the order of the vector.
  explicit TListeDe(const std::vector<uint32_t>& valeurs) {
    for (uint32_t v : valeurs) AjouterEnFinDeListeNumeros(v, liste);
  }
};

// An internship master who accepts SMS, and whether his mobile can receive them.
struct TSMSMaitre {
  // The defaults describe a master who cannot be reached, which is what `SMSMaitre` returns for a
  // record that no longer exists.
  bool Accepte = false, Vide = true, Utilisable = false;
};
TSMSMaitre SMSMaitre(uint32_t maitre) {
  TSMSMaitre m;
  if (!ExisteMaitreDeStage(maitre)) return m;
  const auto a = CopieArticle<TArticleMaitreDeStage>(TableMaitreDeStage(), maitre);
  m.Accepte = a.SMSAutorise != 0;
  m.Vide = a.TelephonePortable.Lire().empty();
  m.Utilisable = EstNumeroSMSUtilisable(a.Indicatif.Lire(), a.TelephonePortable.Lire());
  return m;
}

void Informer(const std::string& texte) { AfficherMessage(true, texte, "", kmInformation, bmOk); }

// The dialog, the extraction or the confirmed sending of one kind. `creer` prepares one
// recipient's SMS with the composed text; `extraire` extracts the recipients without a usable
// number and rebuilds their list.
template <class Creer, class Extraire, class Apres>
bool EnvoyerSMSDeGenre(const TEtatListeSMS& etat, TBaseRegistre& registre, int32_t genre, const char* cleAucun,
                       const char* aucun, Creer creer, Extraire extraire, Apres apresEnvoi) {
  // `edition` carries the state through the whole sending: filled here, passed by reference to the
  // dialog, then read again for the source, the text, the type and the counts.
  TEditionSMS edition;
  edition.Etat = etat;
  edition.Source = ChoisirSourceDestinatairesSMS(etat);
  const std::vector<uint32_t> destinataires = ConstituerDestinatairesSMS(edition.Source);
  edition.Genre = genre;
  edition.NombreDestinataires = static_cast<uint32_t>(destinataires.size());
  edition.Comptes = CompterSMS(genre, destinataires);
  // Stops before the dialog when no recipient can receive an SMS, so the extraction is not offered
  // in that case either.
  if (edition.Comptes.AEnvoyer == 0) {
    Informer(TraduireCleOuDefaut(cleAucun, aucun));
    return false;
  }
  // With no dialog installed the result is 2, a cancel, so nothing is extracted or sent.
  const int32_t resultat = CrochetEditerSMS() ? CrochetEditerSMS()(edition) : 2;
  // The dialog may have changed the source.
  const std::vector<uint32_t> choisis = ConstituerDestinatairesSMS(edition.Source);
  if (resultat == 3) {
    extraire(choisis);
    return false;
  }
  if (resultat != 1) return false;
  // The number asked about comes from `edition.Comptes`, not from the size of `choisis`, which
  // also holds recipients who cannot receive an SMS.
  const std::string question = TraduireFormat("EcnAffCourrierEleveConfirmerEnvoi",
                                              "Confirmez-vous l'envoi de %d SMS ?", {int32_t(edition.Comptes.AEnvoyer)});
  // Any answer other than yes leaves before the first call to `creer`, so a refusal creates no
  // SMS.
  if (AfficherMessage(true, question, "", kmConfirmation, 1 | 2) != reponseOui) return false;
  TypeListeSMSAEnvoyer liste;
  // Room for the most entries one sending takes (`NOMBRE_MAX_SMS_A_ENVOYER`), so the vector does
  // not reallocate while it fills up to that size.
  liste.reserve(10000);
  uint32_t nombre = 0;
  // All the calls share `liste` and `nombre`; the sending then takes entries 1 to `nombre`.
  for (uint32_t destinataire : choisis) creer(destinataire, edition, liste, nombre);
  // What follows a sending (the discipline notes) waits for its success.
  if (!EnvoyerSMSEtAfficherResultat(nombre, liste, registre)) return false;
  apresEnvoi(edition);
  return true;
}

void Rien(const TEditionSMS&) {}

}  // namespace

TCrochetUnique<int32_t(TEditionSMS&)>& CrochetEditerSMS() {
  static TCrochetUnique<int32_t(TEditionSMS&)> crochet{"CrochetEditerSMS"};
  return crochet;
}

// One record chosen elsewhere wins over everything, then selected rows, then selected classes or
// groups. A classes list with two selected rows and three selected classes gives 0; without the
// rows it gives 3, and with neither it gives 2. `EnvoyerSMSDeGenre` leaves `precedente` at its
// default, so there a students list with neither rows nor an extraction starts from 0.
int32_t ChoisirSourceDestinatairesSMS(const TEtatListeSMS& etat, int32_t precedente) {
  if (etat.UnSeulArticle) return 0;
  const bool lignes = etat.LignesSelectionnees > 0;
  switch (etat.Liste) {
    case TListeSMS::Classes: return lignes ? 0 : etat.ClassesSelectionnees > 0 ? 3 : 2;
    case TListeSMS::Groupes: return lignes ? 0 : etat.ClassesSelectionnees > 0 ? 4 : 2;
    case TListeSMS::Professeurs: return lignes ? 5 : 6;
    case TListeSMS::Responsables: return lignes ? 7 : 8;
    case TListeSMS::MaitresDeStage: return lignes ? 9 : 10;
    case TListeSMS::Personnels: return lignes ? 11 : 12;
    case TListeSMS::Eleves: return lignes ? 0 : etat.AvecExtraction ? 1 : precedente;
  }
  return precedente;
}

// Tags 2 and 3 name students whatever the list, so they are settled first. After them only tag 0
// means the selection. On a groups list tag 0 gives 4, while tags 1 and 3 both give 2.
int32_t SourceDuBoutonSMS(TListeSMS liste, int32_t tag) {
  if (tag == 2) return 0;
  if (tag == 3) return 2;
  const bool selection = tag == 0;
  switch (liste) {
    case TListeSMS::Classes: return selection ? 3 : 2;
    case TListeSMS::Groupes: return selection ? 4 : 2;
    case TListeSMS::Professeurs: return selection ? 5 : 6;
    case TListeSMS::Responsables: return selection ? 7 : 8;
    case TListeSMS::MaitresDeStage: return selection ? 9 : 10;
    case TListeSMS::Personnels: return selection ? 11 : 12;
    case TListeSMS::Eleves: return selection ? 0 : 1;
  }
  return 0;
}

int32_t GenreEditionDeListe(TListeSMS liste) {
  switch (liste) {
    case TListeSMS::Professeurs: return GES_Professeurs;
    case TListeSMS::Responsables: return GES_Responsables;
    case TListeSMS::MaitresDeStage: return GES_MaitresDeStage;
    case TListeSMS::Personnels: return GES_Personnels;
    // Classes and groups stand for their students, so they share the students' kind.
    default: return GES_Eleves;
  }
}

std::vector<uint32_t> ConstituerDestinatairesSMS(int32_t source) {
  std::vector<uint32_t> destinataires;
  switch (source) {
    case 7:
    case 8: {
      const std::vector<uint32_t>& selection = ListeResponsables().Selection;
      // Walks the guardians list from row 1 until no entry is left. Source 8 keeps every row and
      // source 7 only the selected ones, so the result follows the list's order, not the
      // selection's, and a selected person no longer listed is dropped.
      TEntreeResponsables e{};
      for (uint32_t ligne = 1; DonnerEntreeResponsables(ligne, e); ++ligne) {
        // The guardian and the person's rank are packed into one number, the form the selection
        // holds; `EnvoyerSMSResponsables` decodes it again.
        const uint32_t personne = CoderReferencePersonneResponsable(e.Responsable, static_cast<int32_t>(e.Personne));
        if (source == 8 || std::find(selection.begin(), selection.end(), personne) != selection.end())
          destinataires.push_back(personne);
      }
      return destinataires;
    }
    case 11: return ListePersonnels().Selection;
    // A table whose `Xi()` is null is not read: the recipients are then empty.
    case 12: return TableAgent().Xi() != nullptr ? TableAgent().Numeros() : destinataires;
    case 10: return TableMaitreDeStage().Xi() != nullptr ? TableMaitreDeStage().Numeros() : destinataires;
    default:
      // The remaining sources, among them 9 for the selected internship masters, belong to the
      // list screens. An unset hook gives no recipients.
      return CrochetsEditionSMS().Destinataires ? CrochetsEditionSMS().Destinataires(source) : destinataires;
  }
}

// Guardian persons are counted straight from their coded references, while staff, teachers and
// students need the domain's list form. An unknown kind keeps all counts at 0, which makes
// `EnvoyerSMSDeGenre` stop with its message.
TComptesSMS CompterSMS(int32_t genre, const std::vector<uint32_t>& destinataires) {
  TComptesSMS c;
  switch (genre) {
    case GES_Responsables:
      c.AEnvoyer = CompterSMSResponsablesValides(destinataires);
      c.SansSMS = CompterResponsablesSansSMS(destinataires);
      c.MauvaisNumero = CompterResponsablesMauvaisSMS(destinataires);
      break;
    case GES_Personnels: {
      const TListeDe l(destinataires);
      c.AEnvoyer = CompterAgentsAvecSMSValide(l.liste);
      c.SansSMS = CompterAgentsSansSMS(l.liste);
      c.MauvaisNumero = CompterAgentsAvecSMSInvalide(l.liste);
      break;
    }
    case GES_Professeurs: {
      const TListeDe l(destinataires);
      c.AEnvoyer = DonnerNombreProfesseursJoignablesParSMS(l.liste);
      c.SansSMS = DonnerNombreProfesseursSansSMS(l.liste);
      c.MauvaisNumero = DonnerNombreProfesseursSMSInvalide(l.liste);
      break;
    }
    case GES_Eleves: {
      const TListeDe l(destinataires);
      c.AEnvoyer = CompterElevesAvecSMSValide(l.liste);
      c.SansSMS = CompterElevesSansResponsable(l.liste);
      c.MauvaisNumero = CompterElevesAvecSMSInvalide(l.liste);
      break;
    }
    case GES_MaitresDeStage:
      for (uint32_t maitre : destinataires) {
        const TSMSMaitre m = SMSMaitre(maitre);
        // Each condition adds 0 or 1. A master who accepts SMS on a usable mobile adds 1 to
        // `AEnvoyer` only; one who refuses, or whose record is gone, adds 1 to `SansSMS` only.
        c.AEnvoyer += m.Accepte && m.Utilisable;
        c.SansSMS += !m.Accepte || m.Vide;
        c.MauvaisNumero += m.Accepte && !m.Utilisable;
      }
      break;
    default: break;
  }
  return c;
}

int32_t VerifierTexteSMS(const std::string& texte) {
  if (texte.empty()) return 1;
  // The size is in bytes, which equals characters in Windows-1252. Exactly 160 passes, 161 gives
  // 2.
  return texte.size() > 160 ? 2 : 0;
}

std::string MessageTexteSMS(int32_t verification) {
  if (verification == 1) return TraduireCleOuDefaut("EcnApercuSMSMessageVide", "Le message est vide.");
  if (verification == 2)
    return TraduireCleOuDefaut("EcnApercuSMSLimitesA160Caracteres", "Un SMS est limit\xE9 \xE0 160 caract\xE8res.");
  return {};
}

bool EnvoyerSMSResponsables(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  return EnvoyerSMSDeGenre(
      etat, registre, GES_Responsables, "EcnEditionEtEnvoiSMSAucunSMSResponsable", "Aucun SMS ne peut \xEAtre envoy\xE9 aux responsables.",
      [](uint32_t personne, const TEditionSMS& e, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
        int32_t rang = 0;
        // The text is composed from the coded reference, but creating the SMS needs the guardian's
        // record and the rank separately.
        const uint32_t responsable = DecoderReferencePersonneResponsable(personne, rang);
        CreerSMSResponsable(responsable, rang, e.SMSType, ComposerTexteSMS(e.Texte, GDS_PersonneResponsable, personne),
                            liste, nombre);
      },
      [](const std::vector<uint32_t>& personnes) {
        // The extraction comes before the rebuild, so that the new list reflects it.
        ExtraireResponsablesMauvaisSMS(personnes);
        ConstruireListeResponsables();
      },
      Rien);
}

bool EnvoyerSMSPersonnels(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  return EnvoyerSMSDeGenre(
      etat, registre, GES_Personnels, "EcnEditionEtEnvoiSMSAucunSMSPersonnel", "Aucun SMS ne peut \xEAtre envoy\xE9 aux personnels.",
      [](uint32_t agent, const TEditionSMS& e, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
        CreerSMSPersonnel(agent, e.SMSType, ComposerTexteSMS(e.Texte, GDS_Personnel, agent), liste, nombre);
      },
      [](const std::vector<uint32_t>& agents) {
        // The temporary list lives until the end of this statement, which covers the whole call.
        ExtraireAgentsSansSMS(TListeDe(agents).liste);
        ConstruireListePersonnels();
      },
      Rien);
}

bool EnvoyerSMSProfesseurs(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  return EnvoyerSMSDeGenre(
      etat, registre, GES_Professeurs, "EcnEditionEtEnvoiSMSAucunSMSProfesseur",
      "Aucun SMS ne peut \xEAtre envoy\xE9 aux professeurs.",
      [](uint32_t professeur, const TEditionSMS& e, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
        CreerSMSProfesseur(professeur, e.SMSType, ComposerTexteSMS(e.Texte, GDS_Professeur, professeur), liste, nombre);
      },
      [](const std::vector<uint32_t>& professeurs) {
        // The marks are set first because the hook shows the list that depends on them.
        MarquerProfesseursSansSMSValide(TListeDe(professeurs).liste);
        if (CrochetsEditionSMS().AfficherProfesseursExtraits) CrochetsEditionSMS().AfficherProfesseursExtraits();
      },
      Rien);
}

bool EnvoyerSMSEleves(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  // The students whose guardians an SMS reached, and who.
  std::vector<std::pair<uint32_t, std::vector<int32_t>>> atteints;
  // `atteints` is filled while the SMS are created and read after the sending. The lambdas hold it
  // by reference, which works because `EnvoyerSMSDeGenre` runs them all before returning.
  return EnvoyerSMSDeGenre(
      etat, registre, GES_Eleves, "EcnAffCourrierEleveAucunSMS", "Aucun SMS ne peut \xEAtre envoy\xE9.",
      [&atteints](uint32_t eleve, const TEditionSMS& e, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
        // Receives the guardian persons the SMS was prepared for. A student with none, or whose
        // creation fails, is left out of `atteints` and gets no discipline note.
        std::vector<int32_t> personnes;
        if (CreerSMSResponsablesEleve(eleve, e.SMSType, ComposerTexteSMS(e.Texte, GDS_ResponsableEleve, eleve),
                                      personnes, liste, nombre) &&
            !personnes.empty())
          atteints.emplace_back(eleve, std::move(personnes));
      },
      [](const std::vector<uint32_t>& eleves) {
        if (CrochetsEditionSMS().ExtraireElevesSansSMS) CrochetsEditionSMS().ExtraireElevesSansSMS(eleves);
      },
      [&atteints](const TEditionSMS& e) {
        // Asked once, after the sending, so every student of this sending is treated alike. An
        // unset hook counts as no recap.
        const bool recap = CrochetsEditionSMS().RecapDisciplineCourant && CrochetsEditionSMS().RecapDisciplineCourant();
        for (const auto& [eleve, personnes] : atteints) NoterSMSDansDiscipline(recap, eleve, e.SMSType, personnes);
      });
}

bool EnvoyerSMSMaitresDeStage(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  return EnvoyerSMSDeGenre(
      etat, registre, GES_MaitresDeStage, "EcnEditionEtEnvoiSMSAucunSMSMaitreDeStage",
      "Aucun SMS ne peut \xEAtre envoy\xE9 aux ma\xEEtres de stage.",
      [](uint32_t maitre, const TEditionSMS& e, TypeListeSMSAEnvoyer& liste, uint32_t& nombre) {
        CreerSMSMaitreDeStage(maitre, e.SMSType, ComposerTexteSMS(e.Texte, GDS_MaitreDeStage, maitre), liste, nombre);
      },
      [](const std::vector<uint32_t>& maitres) {
        // Only the masters who accept SMS on a number that cannot receive them stay marked.
        MarquerTousLesMaitresDeStage(0);
        for (uint32_t maitre : maitres) {
          const TSMSMaitre m = SMSMaitre(maitre);
          // The same test as `MauvaisNumero` in `CompterSMS`, so the marked masters match that
          // count for the same recipients. The two must change together.
          if (m.Accepte && !m.Utilisable)
            TableMaitreDeStage().SurReference(maitre, [] { return MarquerMaitreDeStage(1); });
        }
        if (CrochetsEditionSMS().AfficherMaitresDeStageExtraits) CrochetsEditionSMS().AfficherMaitresDeStageExtraits();
      },
      Rien);
}

// Classes and groups fall to the students' sending, in line with `GenreEditionDeListe`.
bool EnvoyerSMSListeCourante(const TEtatListeSMS& etat, TBaseRegistre& registre) {
  switch (etat.Liste) {
    case TListeSMS::Professeurs: return EnvoyerSMSProfesseurs(etat, registre);
    case TListeSMS::Responsables: return EnvoyerSMSResponsables(etat, registre);
    case TListeSMS::Personnels: return EnvoyerSMSPersonnels(etat, registre);
    case TListeSMS::MaitresDeStage: return EnvoyerSMSMaitresDeStage(etat, registre);
    default: return EnvoyerSMSEleves(etat, registre);
  }
}

void NoterSMSDansDiscipline(bool avecRecap, uint32_t eleve, uint32_t smsType, const std::vector<int32_t>& personnes) {
  // Without the recap, or without a hook to write the notes, the SMS stays sent and no discipline
  // record is touched.
  if (!avecRecap || !CrochetsEditionSMS().NoterDansDiscipline) return;
  CrochetsEditionSMS().NoterDansDiscipline(eleve, smsType, personnes);
}

KORVALE_ATTEINDRE_CROCHETS(KorEditionEtEnvoiSMS_CrochetEditerSMS, CrochetEditerSMS())

}  // namespace korvale
