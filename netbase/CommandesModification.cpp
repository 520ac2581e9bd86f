/*
 * Carries record changes from one base to others as network orders. TNetNotifiantReseau collects
 * copies of record commands and sends them off in lots; on the receiving side each command finds
 * its data item again by name, and Traiter hands the command to that item. DefinirBaseCommandes
 * therefore has to be called before commands are read. The read methods must take the fields in
 * the order the write methods put them, inherited part first.
 */
#include "netbase/CommandesModification.h"

#include <climits>

#include "netbase/NetBase.h"
#include "netbase/NetDonnee.h"
#include "network/orders/ComportementCS.h"
#include "network/orders/Interlocuteur.h"

namespace korvale {
namespace {
// Shared by all commands read in the program and not owned, so it has to be replaced before the
// base it points to is destroyed.
TNetBase* baseCommandes = nullptr;

void Echec(const char* message) { throw EReadError(message); }
}  // namespace

void InitialiserCommandesModification() {
  TObjetSerialisable::DonnerMetaInfo(TCommandeModificationArticle::ClasseStatique());
  TObjetSerialisable::DonnerMetaInfo(TNotificationsReseau::ClasseStatique());
}

void TCommandeModification::DefinirBaseCommandes(TNetBase* base) { baseCommandes = base; }

TResultat* TCommandeModification::Traiter() {
  if (!donnee_) return new TErreur(std::string(ClassName()) + ".Traiter : FNetDonnee non trouv\xE9" "e");
  return donnee_->TraiterCommandeModification(this);
}

void TCommandeModification::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TNotificationReseau::EcrireRequete(formatter, mode);
  formatter.EcrireString(donnee_ ? donnee_->DonnerNom() : std::string());
}

void TCommandeModification::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TNotificationReseau::LireRequete(formatter, mode);
  std::string nom;
  if (formatter.LireString(nom) < 0) Echec("Erreur de lecture du flux");
  // An unknown name, or no base set, does not fail the reading: the command stays without an item
  // and Traiter answers the error later.
  donnee_ = baseCommandes ? baseCommandes->DonnerDonnee(nom) : nullptr;
}

// Only the item and this class's own fields are taken over; the notification part underneath is
// built anew.
TCommandeModificationArticle::TCommandeModificationArticle(const TCommandeModificationArticle& autre)
    : TCommandeModification(autre.donnee_),
      article_(autre.article_),
      valeur1_(autre.valeur1_),
      valeur2_(autre.valeur2_) {}

void TCommandeModificationArticle::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TCommandeModification::EcrireRequete(formatter, mode);
  formatter.EcrireInteger(valeur2_);
  formatter.EcrireInteger(valeur1_);
  formatter.EcrireInteger(static_cast<int32_t>(article_.size()));
  if (auto* binaire = dynamic_cast<IBinaryFormatter*>(&formatter))
    binaire->EcrireTampon(article_.data(), static_cast<int32_t>(article_.size()));
}

void TCommandeModificationArticle::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TCommandeModification::LireRequete(formatter, mode);
  int32_t longueur = 0;
  if (formatter.LireInteger(valeur2_) < 0 || formatter.LireInteger(valeur1_) < 0 ||
      formatter.LireInteger(longueur) < 0)
    Echec("Erreur de lecture du flux");
  TFlux* flux = formatter.DonnerFlux();
  auto* binaire = dynamic_cast<IBinaryFormatter*>(&formatter);
  // Checked before article_ is sized: a length of 2,000,000,000 with 40 bytes left in the stream
  // is refused without allocating.
  if (longueur < 0 || !flux || !binaire || longueur > flux->Restant()) Echec("Erreur de lecture du flux");
  article_.assign(static_cast<size_t>(longueur), 0);
  if (binaire->LireTampon(article_.data(), longueur) != longueur) Echec("Erreur de lecture du flux");
}

TCommandeReseauComposee::TCommandeReseauComposee(bool reponseAttendue, TInterlocuteur* interlocuteur)
    : TCommandeReseau(interlocuteur) {
  reponseAttendueInitiale_ = reponseAttendue;
}

TCommandeReseauComposee::~TCommandeReseauComposee() {
  for (TOrdreReseau* c : commandes_) korvale::Free(c);
}

void TCommandeReseauComposee::Ajouter(TOrdreReseau* commande) {
  if (commande) commandes_.push_back(commande);
}

TResultat* TCommandeReseauComposee::Traiter() {
  for (TOrdreReseau* c : commandes_) c->Executer(Comportement<TComportementLocal>());
  return nullptr;
}

void TCommandeReseauComposee::EcrireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TCommandeReseau::EcrireRequete(formatter, mode);
  formatter.EcrireInteger(static_cast<int32_t>(commandes_.size()));
  for (TOrdreReseau* c : commandes_) formatter.EcrireObjet(static_cast<TObject*>(c), mode);
}

void TCommandeReseauComposee::LireRequete(IFormatter& formatter, TModeSerialisation mode) {
  TCommandeReseau::LireRequete(formatter, mode);
  int32_t nombre = 0;
  // The count is multiplied in 64 bits because 600,000,000 times 4, for instance, passes the
  // 32-bit limit.
  TFlux* flux = formatter.DonnerFlux();
  // Each object takes at least 4 bytes (its class name's count).
  if (formatter.LireInteger(nombre) < 0 || nombre < 0 || !flux || int64_t(nombre) * 4 > flux->Restant())
    Echec("Erreur de lecture du flux");
  for (int32_t i = 0; i < nombre; ++i) {
    TObject* objet = formatter.LireObjetInstance(mode);
    auto* ordre = dynamic_cast<TOrdreReseau*>(objet);
    if (!ordre) {
      // The object is not in commandes_ yet, so the destructor would not free it; the orders read
      // before it already belong to the list.
      korvale::Free(objet);
      Echec("Erreur de lecture du flux");
    }
    commandes_.push_back(ordre);
  }
}

TNetNotifiantReseau::TNetNotifiantReseau(int32_t seuil, int32_t tailleLot) {
  // The threshold goes first because the batch size is checked against it. With (10, 4), the other
  // order would test 4 against the initial threshold of 1 and leave the batch size at 1.
  DefinirSeuil(seuil);
  DefinirTailleLot(tailleLot);
}

TNetNotifiantReseau::~TNetNotifiantReseau() {
  for (TOrdreReseau* o : file_) korvale::Free(o);
}

void TNetNotifiantReseau::DefinirSeuil(int32_t n) {
  if (n <= 0) return;
  seuil_ = n;
  if (tailleLot_ > n) tailleLot_ = n;
}

void TNetNotifiantReseau::DefinirTailleLot(int32_t n) {
  if (n > 0 && n <= seuil_) tailleLot_ = n;
}

void TNetNotifiantReseau::Ajouter(TOrdreReseau* ordre) {
  auto* article = dynamic_cast<TCommandeModificationArticle*>(ordre);
  if (!article) return;
  file_.push_back(Creer<TCommandeModificationArticle>(*article));
  if (static_cast<int32_t>(file_.size()) >= seuil_) Envoyer(tailleLot_);
}

void TNetNotifiantReseau::Envoyer(int32_t n) {
  if (file_.empty()) return;
  if (n == 1) {
    TOrdreReseau* ordre = file_.front();
    file_.pop_front();
    ordre->Executer(Comportement<TComportementAsynchrone>());
    korvale::Free(ordre);
    return;
  }
  auto* lot = Creer<TNotificationsReseau>(TGestionnaireInterlocuteurs::DonnerInterlocuteurClientsConnectes());
  // The loop runs while the counter is at least 0, so n = 4 takes 5 orders: with a threshold of
  // 10, the tenth addition sends 5 and leaves 5 waiting. An n of 0 takes the whole queue.
  int64_t compteur = n == 0 ? INT32_MAX : n;
  while (compteur >= 0 && !file_.empty()) {
    lot->Ajouter(file_.front());
    file_.pop_front();
    --compteur;
  }
  lot->Executer(Comportement<TComportementAsynchrone>());
  // The lot owns the orders moved into it, so this frees them too; Executer must have taken what
  // it needs by the time it returns.
  korvale::Free(lot);
}

}  // namespace korvale
