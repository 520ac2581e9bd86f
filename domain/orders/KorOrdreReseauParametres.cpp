/*
 * Changes base parameters through orders that apply a value, have it saved where the base calls
 * for it, then send themselves on to the logged clients. After processing, the parameter order
 * looks at the state of the current base and either stops or hands over to its parent class, which
 * broadcasts if the order is still marked for it. The byte helpers at the end work on raw
 * parameter fields and pass through an order when the field is the half-board word.
 */
#include "domain/orders/KorOrdreReseauParametres.h"

#include "domain/orders/KorOrdreReseau.h"
#include "domain/reference/KorParametresBase.h"
#include "foundation/objects/Formatter.h"
#include "foundation/objects/Resultat.h"
#include "foundation/system/IndiceBaseCourante.h"
#include "netbase/NetBase.h"
#include "netbase/NetControleBase.h"
#include "netbase/NetXiKor.h"
#include "netbase/domain/KorCustomNetBase.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/Interlocuteur.h"

namespace korvale {

// ---------------------------------------------------------------- broadcast order

TOrdreDBReseauDiffusable::TOrdreDBReseauDiffusable() : TRequeteReseau(static_cast<TInterlocuteur*>(nullptr)) {}


// The parameter list is made for the final class on first use: `Diffusable` gets its creation
// value (true) then, unless it was set or read from a stream before.
bool TOrdreDBReseauDiffusable::Diffusable() {
  if (diffusablePret_) return LireParametreBooleen(2);
  diffusablePret_ = true;
  EcrireParametreBooleen(2, true);
  return true;
}

// The flag is raised along with the write, otherwise the next `Diffusable()` would put the
// creation value true over a false set here.
void TOrdreDBReseauDiffusable::DefinirDiffusable(bool valeur) {
  diffusablePret_ = true;
  EcrireParametreBooleen(2, valeur);
}

void TOrdreDBReseauDiffusable::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  // Called for its side effect: parameter 2 must hold its value before the inherited parameters
  // are written to the stream.
  Diffusable();
  TRequeteReseau::EcrireRequete(formatter, mode);
}

void TOrdreDBReseauDiffusable::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  // Raised before reading, so that a false carried by a received copy is not replaced by the
  // creation value.
  diffusablePret_ = true;
  TRequeteReseau::LireRequete(formatter, mode);
}

void TOrdreDBReseauDiffusable::ApresTraiter() {
  TRequeteReseau::ApresTraiter();
  if (!Diffusable()) return;
  Diffuser();
}

void TOrdreDBReseauDiffusable::Diffuser() {
  TInterlocuteur* clients = TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsLogues();
  if (clients == nullptr) return;  // no server: no client to tell
  // The object sent is this order itself, not a duplicate, so both parameters are changed for the
  // time of the sending and set to true afterwards.
  DefinirDiffusable(false);
  DefinirReponseAttendue(false);
  TResultat* envoi = Comportement<TComportementAsynchrone>()->Executer(this, clients);
  DefinirReponseAttendue(true);
  DefinirDiffusable(true);
  if (envoi == nullptr || !envoi->EstErreur()) return;
  // An error from the processing stays the main result and the sending error goes beneath it;
  // otherwise the sending error becomes the result.
  if (TResultat* resultat = ResultatTraiter(); resultat != nullptr && resultat->EstErreur())
    resultat->AjouterSousResultat(envoi);
  else
    DefinirResultatTraiter(envoi);
}

// ---------------------------------------------------------------- parameter orders

namespace {

TEtatBaseParametres EtatBaseCourante() {
  TEtatBaseParametres etat;
  if (TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante())) {
    // The domain base's control object saves no parameters of its own.
    etat.SauvegardeParametres = false;
    etat.Fichier = &base->DonnerControle();
    etat.Session = &base->DonnerSession();
  }
  // Without a current base the state keeps its defaults: no saving and null pointers, which the
  // caller tests before use.
  return etat;
}

}  // namespace

TCrochetUnique<TEtatBaseParametres()>& EtatBaseParametres() {
  static TCrochetUnique<TEtatBaseParametres()> etat{
      "EtatBaseParametres",
      TRempliParRien{"absent, a parameter order works on the domain base, which saves no parameters of its own: the session is marked and the order broadcast"}};
  return etat;
}

IPtr<IBaseDeDonnees> TKorOrdreReseauParametres::DonnerBase() {
  TKorCustomNetBase* base = DonnerNetBaseKor(IndiceBaseCourante());
  return base ? IPtr<IBaseDeDonnees>(static_cast<TNetBase*>(base)) : IPtr<IBaseDeDonnees>();
}

void TKorOrdreReseauParametres::ApresTraiter() {
  try {
    // An installed hook replaces the reading of the current base entirely.
    const TEtatBaseParametres etat = EtatBaseParametres() ? EtatBaseParametres()() : EtatBaseCourante();
    if (!etat.SauvegardeParametres) {
      if (etat.Session) etat.Session->Ouvrir();
    } else {
      // Tests the bit of value 4: options 5 (binary 101) stop here, with neither file write nor
      // broadcast, while options 3 (binary 011) go on.
      if (etat.Options & 4) return;
      if (etat.Fichier != nullptr && etat.Fichier->SontParametresModifies())
        if (TResultat* erreur = etat.Fichier->EnregistrerParametres(false); erreur != nullptr && erreur->EstErreur()) {
          // Not broadcast: the clients would hold a change the base could not keep.
          DefinirResultatTraiter(erreur);
          return;
        }
    }
    // Reached on the domain base, and on a saving base whose file had nothing to write or was
    // written without error.
    TOrdreDBReseauDiffusable::ApresTraiter();
  } catch (const Exception&) {
    // The change stays where it was made; nothing is broadcast.
  }
}

void TParametreDemiPension::Appliquer(uint16_t valeur) {
  // The low byte goes first whatever the machine's byte order: 0x0201 stores 1 in `mot[0]` and 2
  // in `mot[1]`.
  uint8_t* mot = ParametresBase().DemiPension;
  mot[0] = uint8_t(valeur);
  mot[1] = uint8_t(valeur >> 8);
}

void TParametreAffichageAbsence::Appliquer(uint8_t valeur) { ParametresBase().ParametreAffichageAbsence = valeur; }

void ModifierParametresDemiPension(uint16_t valeur) {
  auto* ordre = Creer<TOrdreModifierParametresDemiPensionSurModele>(valeur);
  ordre->Executer();
  ordre->Free();
}

void ModifierParametreAffichageAbsence(uint8_t valeur) {
  // An unchanged value creates no order, so nothing is saved or broadcast for it.
  if (ParametresBase().ParametreAffichageAbsence == valeur) return;
  auto* ordre = Creer<TOrdreModifierParametresAffichageAbsenceSurModele>(valeur);
  ordre->Executer();
  ordre->Free();
}

uint8_t LireOctetParIndice(const uint8_t* octets, size_t taille, uint32_t indice) {
  // Bit 7 and above of the index are dropped: 0x81 reads byte 1. With a `taille` of 2, index 2 is
  // beyond the bytes and gives 0.
  const uint32_t i = indice & 0x7F;
  return octets != nullptr && i < taille ? octets[i] : 0;
}

bool EcrireOctetParIndice(uint8_t* octets, size_t taille, uint32_t indice, uint8_t valeur) {
  const uint32_t i = indice & 0x7F;
  if (octets == nullptr || i >= taille) return false;
  // Tested before the half-board case, so writing the same meal value again sends no order and
  // still answers true.
  if (octets[i] == valeur) return true;
  uint8_t* demiPension = ParametresBase().DemiPension;
  // The field is recognised by its start address, so a caller must pass the beginning of the word,
  // not a pointer to its second byte.
  if (IdentiteOctets(octets) == IdentiteOctets(demiPension)) {
    // Keeps the index within the two-byte copy even when the caller gives a larger `taille`.
    if (i > 1) return false;
    // The change is made on a copy because the field itself must change through the order, which
    // also broadcasts it. With bytes {1, 0}, index 1 and value 2, the copy is {1, 2} and the order
    // carries 1 + 2 x 256 = 513.
    uint8_t copie[2] = {demiPension[0], demiPension[1]};
    copie[i] = valeur;
    ModifierParametresDemiPension(uint16_t(copie[0] | copie[1] << 8));
    return true;
  }
  octets[i] = valeur;
  return true;
}

void InitialiserOrdresParametres() {
  // The two parent classes get their meta-information directly and do not join the list of
  // registered orders; the concrete classes below do.
  TSingletonMetaInfo::DonnerMetaInfoClasse(TOrdreDBReseauDiffusable::ClasseStatique());
  TSingletonMetaInfo::DonnerMetaInfoClasse(TKorOrdreReseauParametres::ClasseStatique());
  EnregistrerClassesOrdres<TOrdreModifierParametresDemiPensionSurModele, TOrdreModifierParametresAffichageAbsenceSurModele>();
}

KORVALE_ATTEINDRE_CROCHETS(KorOrdreReseauParametres_EtatBaseParametres, EtatBaseParametres())

}  // namespace korvale
