/*
 * Applies what is entered in the web spaces to the domain tables: connections, visited tabs,
 * passwords, identifiers, contact details, answers to news items, orientation wishes and medical
 * information. A handler receives the XML element of its input and reads from it the reference of
 * the user or student; most stop silently when that is 0. It then makes the record current, with
 * SurReference or with a position guard and a search, and calls operations that work on the
 * current record. ModifierMotDePasseEspace and ModifierIdentifiantEspace check the stored password
 * first and trace a refusal.
 */
#include "web/inputs/SaisiesComptes.h"

#include <string>

#include "domain/grades/KorCommentaire.h"
#include "domain/orientation/KorOrientationEleve.h"
#include "domain/orientation/internships/KorMaitreDeStage.h"
#include "domain/orders/KorOrdreReseau.h"
#include "domain/orders/KorOrdresEleve.h"
#include "domain/reference/KorAgent.h"
#include "domain/reference/KorParametresBase.h"
#include "domain/schoollife/KorDossierMedical.h"
#include "domain/schoollife/KorRelationDossierInfoMedical.h"
#include "domain/schoollife/KorStatsPageInternet.h"
#include "domain/schoollife/KorStatsUtilisateurInternet.h"
#include "domain/reference/KorPeriode.h"
#include "domain/reference/KorTexteLong.h"
#include "domain/structure/KorEleve.h"
#include "domain/structure/KorEleveLogins.h"
#include "domain/structure/KorProfesseur.h"
#include "domain/structure/KorResponsable.h"
#include "domain/structure/KorResponsableOperations.h"
#include "foundation/system/MethodesChaine.h"
#include "foundation/text/ComparaisonChaines.h"
#include "network/orders/NetTraitement.h"
#include "users/MotDePasse.h"
#include "web/tables/KorInfosDiverses.h"

namespace korvale::web {

namespace {

int32_t Espace(TElementXml racine) { return LireGenre(racine, "Espace").value_or(0); }

// The entity of the user ("Ressource") of each space.
const TEntiteXml* EntiteDeEspace(int32_t espace) {
  switch (espace) {
    case EspaceProfesseurs: return &entites::Professeur;
    case EspaceParents: return &entites::Responsable;
    case EspaceEleves: return &entites::Eleve;
    case EspaceEntreprises: return &entites::MaitreDeStage;
    case EspaceAcademies: return &entites::Agent;
    default: return nullptr;
  }
}

// Gives 0 when the space has no user entity, and the handlers then do nothing, just as for a
// reference of 0 read from the document.
uint32_t Ressource(TElementXml racine, int32_t espace) {
  const TEntiteXml* e = EntiteDeEspace(espace);
  return e ? LireReference(*e, racine, "Ressource").reference : 0;
}

// Changes only the letters a to z; accented letters and other bytes stay as they are, so
// "\xE9t\xE9" becomes "\xE9T\xE9".
std::string MajusculesAZ(std::string s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

bool EgauxSansCasse(std::string_view a, std::string_view b) { return ComparerTextesSansCasse(a, b) == 0; }

// A refused change of a web account: traced with its space and user, never with a password.
void TracerRefus(const char* quoi, int32_t espace, uint32_t ressource) {
  TracerTraitements(std::string("Saisie web : ") + quoi + " refus\xE9 (espace " + std::to_string(espace) +
                    ", ressource " + std::to_string(ressource) + ")");
}

// The password rule of every space: the old password is the stored one and the new one is not
// the identifier, both compared without regard to case.
bool RegleMotDePasse(std::string_view stocke, std::string_view ancien, std::string_view nouveau,
                     std::string_view identifiant) {
  return EgauxSansCasse(stocke, ancien) && !EgauxSansCasse(nouveau, identifiant);
}

// The spaces the statistics count (a wider number is never cut down to one of them).
bool EstEspaceWeb(int32_t espace) { return espace >= EspaceProfesseurs && espace <= EspaceAcademies; }

}  // namespace

// The date goes to the statistics of the web users and, for a teacher, to the teacher's own record
// as well. In the parents' space one reference covers several persons, so the kind carried by
// "Ressource" tells which of them connected; the other spaces use 0.
void EnregistrerDerniereConnexion(TContexteSaisie&, TElementXml racine) {
  const int32_t espace = Espace(racine);
  const uint32_t ressource = Ressource(racine, espace);
  const std::optional<TDateTime> date = LireDateHeure(racine, "DerniereConnexion");
  if (!ressource || !date) return;
  if (espace == EspaceProfesseurs) ModifierDerniereConnexionProfesseurDeReference(ressource, *date);
  const int32_t personne = espace == EspaceParents ? LireGenre(racine, "Ressource").value_or(0) : 0;
  if (EstEspaceWeb(espace))
    EnregistrerConnexionUtilisateurInternet(static_cast<uint8_t>(espace), ressource, personne, *date);
}

void EnregistrerNavigations(TContexteSaisie&, TElementXml racine) {
  // Keeps the day without the time and is taken once, so the visits of one document are all
  // counted on the same day, even when midnight passes during the walk.
  const TDateTime aujourdhui = static_cast<double>(JourEntier(MaintenantCalendrier()));
  ParcourirNoeudsXml(racine, "NavigationUtilisateur", [&](TElementXml e, int32_t) {
    const int32_t espace = LireGenre(e, "Espace").value_or(0), onglet = LireGenre(e, "Onglet").value_or(0);
    // The tab must fit in a byte before the cast below; without the test, tab 256 would be counted
    // as tab 0.
    if (EstEspaceWeb(espace) && onglet >= 0 && onglet <= 255)
      EnregistrerVisiteOnglet(static_cast<uint8_t>(onglet), static_cast<uint8_t>(espace), aujourdhui);
    return 0;
  });
}

// Each space has its own table and its own operations, but the branches end in the same boolean,
// so a wrong old password and a refused write leave the same trace. The new password is put in
// upper case before it is coded, which suits a rule that ignores case: "Soleil9" is stored as
// "SOLEIL9", and "soleil9" is accepted as the old password next time.
void ModifierMotDePasseEspace(TContexteSaisie&, TElementXml racine) {
  const int32_t espace = Espace(racine);
  const uint32_t ressource = Ressource(racine, espace);
  const std::string ancien = LireChaine(racine, "MotDePasseAncien").value_or("");
  const std::string nouveau = LireChaine(racine, "MotDePasseNouveau").value_or("");
  if (!ressource) return;
  bool fait = false;
  switch (espace) {
    case EspaceProfesseurs:
      fait = TableProfesseur().SurReference(ressource, [&] {
        return RegleMotDePasse(DonnerMotDePasseProfesseur(), ancien, nouveau, DonnerIdentifiantProfesseur()) &&
               EnregistrerMotDePasseCodeProfesseur(TMotDePasse::CoderTexte(MajusculesAZ(nouveau)), 1);
      });
      break;
    case EspaceParents: {
      const int32_t personne = LireGenre(racine, "Ressource").value_or(0);
      fait = TableResponsable().SurReference(ressource, [&] {
        // This record holds the password and identifier of each person in coded form, so both are
        // decoded here before the rule compares them.
        const TPersonneResponsable& p = PersonneResponsable(ResponsableCourant(), personne);
        return RegleMotDePasse(TMotDePasse::DecoderTexte(p.MotDePasse.Lire()), ancien, nouveau,
                               TMotDePasse::DecoderTexte(p.Identifiant.Lire())) &&
               ModifierMotDePasseResponsable(personne, TMotDePasse::CoderTexte(TMethodesChaine::EnMajuscules(nouveau)),
                                             true);
      });
      break;
    }
    case EspaceEleves:
      // The student's own rule (stored password, login 1), kept by its unit.
      fait = TableEleve().SurReference(ressource, [&] { return ModifierMotDePasseWebEleve(ancien, nouveau); });
      break;
    case EspaceEntreprises:
      fait = TableMaitreDeStage().SurReference(ressource, [&] {
        return RegleMotDePasse(DonnerMotDePasseMaitreDeStage(), ancien, nouveau, DonnerLoginMaitreDeStage()) &&
               ModifierMotDePasseMaitreDeStage(TMotDePasse::CoderTexte(MajusculesAZ(nouveau)));
      });
      break;
    case EspaceAcademies:  // the login and password of the staff member's information record
      fait = TableAgent().SurReference(ressource, [&] {
        return RegleMotDePasse(DonnerMotDePasseAgentCourant(), ancien, nouveau, DonnerLoginAgentCourant()) &&
               ModifierMotDePasseCodeAgentCourant(TMotDePasse::CoderTexte(MajusculesAZ(nouveau)));
      });
      break;
    default:
      break;
  }
  if (!fait) TracerRefus("changement de mot de passe", espace, ressource);
}

// Serves the teachers' space alone; a document from another space is dropped without a trace.
void ModifierIdentifiantEspace(TContexteSaisie&, TElementXml racine) {
  if (Espace(racine) != EspaceProfesseurs) return;
  const uint32_t professeur = LireReference(entites::Professeur, racine, "Ressource").reference;
  const std::string motDePasse = LireChaine(racine, "MotDePasse").value_or("");
  const std::string identifiant = LireChaine(racine, "IdentifiantNouveau").value_or("");
  if (!professeur) return;
  // The change is checked against the teacher's stored password, as a password change is.
  const bool fait = TableProfesseur().SurReference(professeur, [&] {
    // The && keeps the identifier untouched when the password does not match.
    return EgauxSansCasse(DonnerMotDePasseProfesseur(), motDePasse) && ModifierIdentifiantProfesseur(identifiant);
  });
  if (!fait) TracerRefus("changement d'identifiant", EspaceProfesseurs, professeur);
}

// The document has to carry all five values: an absent text is read as empty and an absent flag as
// false, and both are then written over what the record holds. Only teachers and parents are
// handled; another space changes nothing.
void ModifierCoordonneesEspace(TContexteSaisie&, TElementXml racine) {
  const int32_t espace = Espace(racine);
  const uint32_t ressource = Ressource(racine, espace);
  if (!ressource) return;
  const std::string email = LireChaine(racine, "EMail").value_or("");
  const bool emailAutorise = LireBooleen(racine, "EMailAutorise").value_or(false);
  const bool emailParentProfesseur = LireBooleen(racine, "EMailCommunicationParentProfesseurAutorise").value_or(false);
  const std::string portable = LireChaine(racine, "TelephonePortable").value_or("");
  const bool smsAutorise = LireBooleen(racine, "SMSAutorise").value_or(false);
  if (espace == EspaceProfesseurs) {
    constexpr int32_t Entree = 2;  // the teacher's e-mail entry of the web space
    TableProfesseur().SurReference(ressource, [&] {
      // The address is written before the usage bits further down, because these are accepted only
      // for an entry that already holds one.
      ModifierEMailProfesseur(email.substr(0, 50), Entree);
      ModifierTelephonePortableProfesseur(portable.substr(0, 20));
      ModifierSMSAutoriseProfesseur(smsAutorise ? 1 : 0);
      // A usage bit is set only when the entry holds an address (the routine's rule).
      ModifierUsageEMailProfesseur(0, Entree, emailAutorise ? 1 : 0);
      ModifierUsageEMailProfesseur(1, Entree, emailParentProfesseur ? 1 : 0);
      return true;
    });
  } else if (espace == EspaceParents) {
    const int32_t personne = LireGenre(racine, "Ressource").value_or(0);
    TableResponsable().SurReference(ressource, [&] {
      // The changes are made in a copy of the whole record, where p refers to the chosen person,
      // and a single write at the end stores them together. The other persons of the record go
      // back as they were.
      TArticleResponsable article = ResponsableCourant();
      TPersonneResponsable& p = PersonneResponsable(article, personne);
      p.EMail.Ecrire(email.substr(0, 60));
      p.AccepteEMailAdministration = emailAutorise ? 1 : 0;
      p.AutEmailProf = emailParentProfesseur ? 1 : 0;
      p.TelephonePortable.Ecrire(portable.substr(0, 20));
      p.DestinataireSMS = smsAutorise ? 1 : 0;
      return ModifierArticleResponsable(article);
    });
  }
}

void ModifierMotDePasseEleve(TContexteSaisie&, TElementXml racine) {
  const uint32_t eleve = LireReference(entites::Eleve, racine).reference;
  const std::string nouveau = LireChaine(racine, "MotDePasseNouveau").value_or("");
  if (!eleve) return;
  // The korvale:: prefix is needed: inside this namespace the plain name would find this handler
  // itself, which takes other parameters.
  TableEleve().SurReference(
      eleve, [&] { return korvale::ModifierMotDePasseEleve(TMotDePasse::CoderTexte(MajusculesAZ(nouveau)), true); });
}

// Stores one student's answer to one news item. The item's own kind of answer decides what is read
// from the document, so the form of the document is not trusted to say it. An answer already there
// is updated in place and otherwise created, which keeps one answer for each pair of item and
// student.
void EnregistrerReponseActualite(TContexteSaisie&, TElementXml racine) {
  const uint32_t eleve = LireReference(entites::Eleve, racine).reference;
  const uint32_t information = LireReference(entites::Actualite, racine).reference;
  const TElementXml actualite = ChercherNoeudXml(racine, "Actualite");
  if (!eleve || !information) return;
  TDateTime date = 0, fin = 0;
  DonnerJourCourant(date, fin);
  TTableDomaine::TPosition positionItems(TableInfosDiverses()), positionReponses(TableReponseQuestionnaire());
  const uint8_t genre = CopieArticle<TArticleInfosDiverses>(TableInfosDiverses(), information).GenreReponse;
  // When it succeeds, the search leaves the answer current, and the updates below, renouveler
  // included, act on that record.
  const bool existe = RechercherReponseQuestionnaire(information, eleve);
  const uint8_t aucunChoix[7] = {};
  const auto renouveler = [&] {
    ModifierIndicateurReponseQuestionnaireCourante(1);
    ModifierDateReponseQuestionnaireCourante(date);
  };
  switch (genre) {
    case GRI_Aucune:
      // The student has read the item.
      if (!existe) CreerReponseQuestionnaire(information, eleve, aucunChoix, 1, 0, date);
      break;
    case GRI_Texte: {
      const std::string texte = LireChaine(actualite, "ValeurReponse").value_or("");
      if (existe) {
        const uint32_t reference = TableReponseQuestionnaire().NumeroCourant();
        // The new text takes the place of the old one under the long-text number that the answer
        // already holds, so the link in the answer needs no change.
        RemplacerTexteLong(CopieArticle<TArticleReponseQuestionnaire>(TableReponseQuestionnaire(), reference).TexteLong,
                           texte);
        renouveler();
      } else {
        CreerReponseQuestionnaire(information, eleve, aucunChoix, 1, CreerChaineTexteLong(texte), date);
      }
      break;
    }
    case GRI_Choix:
    case GRI_ChoixMultiple: {
      const uint64_t ensemble = LireEnsemble(actualite, "ValeurReponse").value_or(0);
      if (!ensemble) break;  // an empty choice changes nothing
      uint8_t choix[7];
      // Spreads the low 56 bits of the set over seven bytes, lowest first, so bit n goes to bit n
      // % 8 of byte n / 8. With bits 1 and 9 set (0x202), the first two bytes are both 0x02; bits
      // 56 to 63 are not kept.
      for (size_t i = 0; i < 7; ++i) choix[i] = static_cast<uint8_t>(ensemble >> (8 * i));
      if (existe) {
        ModifierChoixReponseQuestionnaireCourante(choix);
        renouveler();
      } else {
        CreerReponseQuestionnaire(information, eleve, choix, 1, 0, date);
      }
      break;
    }
    default:
      break;
  }
}
// A wish is identified by the student, its rank and its kind. For each one in the document the
// handler deletes, creates or updates the stored wish; a stored wish that the document does not
// mention is left as it is.
void EnregistrerOrientationsEleve(TContexteSaisie& c, TElementXml racine) {
  c.eleve = LireReference(entites::Eleve, racine).reference;
  ParcourirNoeudsXml(racine, "OrientationEleve", [&](TElementXml e, int32_t) {
    const uint8_t genre = static_cast<uint8_t>(LireGenre(e).value_or(0));
    const int32_t rang = static_cast<int32_t>(LireEntier(e, "Ordre").value_or(0));
    const uint32_t orientation = LireReference(entites::Orientation, e).reference;
    const uint32_t specialite = LireReference(entites::Specialite, e).reference;
    const uint32_t option = LireReference(entites::Option, e).reference;
    const std::optional<std::string> commentaire = LireChaine(e, "Commentaire");
    // A comment alone is enough to make a wish, even without an orientation. A speciality or an
    // option alone is not, and the stored wish is then deleted.
    const bool donne = orientation || (commentaire && !commentaire->empty());
    TTableDomaine::TPosition position(TableOrientationEleve());
    bool existe = RechercherOrientationEleve(c.eleve, rang, genre);
    if (!donne) {
      // Its comment goes with it.
      if (existe) SupprimerOrientationEleveCourante(true);
      return 0;
    }
    // The kind comes before the rank here, the reverse of the search above, so the two integers
    // are easy to swap by mistake.
    if (!existe && !CreerOrientationEleve(c.eleve, genre, rang, 1)) return 0;
    TArticleOrientationEleve voeu = OrientationEleveCourante();
    voeu.Orientation = orientation;
    voeu.Specialite = specialite;
    voeu.Option = option;
    // Any wish sent again loses the opinion recorded on it, even when nothing else in it has
    // changed.
    voeu.Avis = 0;
    const std::string texte = commentaire.value_or("");
    // Without a linked comment, one is created if there is text, and its number is read while it
    // is still the current comment. With a link, empty text deletes the comment and clears the
    // link; other text is written only when it differs.
    if (!voeu.Commentaire) {
      TTableDomaine::TPosition positionCommentaires(TableCommentaire());
      if (!texte.empty() && CreerCommentaire(texte, c.eleve)) voeu.Commentaire = TableCommentaire().NumeroCourant();
    } else if (texte.empty()) {
      SupprimerCommentaireDeNumero(voeu.Commentaire);
      voeu.Commentaire = 0;
    } else {
      TableCommentaire().SurReference(voeu.Commentaire, [&] {
        return DonnerTexteCommentaire(false) != texte && ModifierTexteCommentaireCourant(texte);
      });
    }
    // Comes after the comment's handling, so that one write stores the new choices together with
    // the final comment number.
    ModifierOrientationEleveCourante(voeu);
    return 0;
  });
}
// The medical record must exist before the rest, since the telephone, the parents' comment and the
// links to allergies and restrictions are all attached to its number.
void EnregistrerInfosMedicales(TContexteSaisie&, TElementXml racine) {
  const uint32_t eleve = LireReference(entites::Eleve, racine).reference;
  const std::string medecin = LireChaine(racine, "NomMedecin").value_or("");
  const std::string telephone = LireChaine(racine, "TelephoneMedecin").value_or("");
  const std::string commentaire = LireChaine(racine, "Commentaire").value_or("");
  if (!eleve) return;
  uint32_t dossier = CopieArticle<TArticleEleve>(TableEleve(), eleve).DossierMedical;
  // A number that no longer leads to a record is treated like no number at all: a new record is
  // created and linked to the student.
  if (dossier && TableDossierMedical().Existe(dossier)) {
    ModifierNomMedecinDossierMedicalDeReference(dossier, medecin, 0);
  } else {
    TTableDomaine::TPosition position(TableDossierMedical());
    // When creation is refused the handler stops, and nothing else of the input is stored.
    if (!CreerDossierMedical(medecin.substr(0, 50), 0)) return;
    dossier = TableDossierMedical().NumeroCourant();
    TValeursOrdreEleve v;
    // The order carries what DonnerIdent returns for the student and the record, not the table
    // numbers used in the rest of this handler.
    v.Eleve = TableEleve().DonnerIdent(eleve);
    v.Valeur = TableDossierMedical().DonnerIdent(dossier);
    ExecuterOrdreKorVale<TOrdreModifierNumeroDossierMedicalEleve>(v);
  }
  ModifierNoTelephoneMedecinDossierMedicalDeReference(dossier, telephone, 0);
  ModifierCommentaireParentDossierMedicalDeReference(dossier, DonnerReferenceCommentaireParentDossierMedicalDe(dossier),
                                                     commentaire, 0);
  // Each allergy and restriction: a link made while "Actif" is true, removed while it is false.
  const auto appliquer = [&](TElementXml e, int32_t) {
    const uint32_t information = LireReference(entites::InfoMedicale, e, {}).reference;
    const bool actif = LireBooleen(e, "Actif").value_or(false);
    if (!information) return 0;
    TTableDomaine::TPosition position(TableRelationDossierInfoMedical());
    // Compares the stored state with the one asked for and acts only on a difference, so the same
    // document can be applied twice with no further effect. An entry without "Actif" is read as
    // false and its link is removed; an item not listed keeps its link.
    const bool lie = RechercherRelationDossierInfoMedicalParCouple(dossier, information);
    if (lie && !actif) SupprimerRelationDossierInfoMedical(false, 0);
    if (!lie && actif) CreerRelationDossierInfoMedical(dossier, information, 0);
    return 0;
  };
  // Allergies and restrictions are links of the same kind to the same table, hence the shared
  // function; only the names of the XML nodes differ.
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "Allergies"), "Allergie", appliquer);
  ParcourirNoeudsXml(ChercherNoeudXml(racine, "Restrictions"), "Restriction", appliquer);
}

}  // namespace korvale::web
