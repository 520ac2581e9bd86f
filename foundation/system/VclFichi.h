#pragma once
// TFichier describes one file of an open base for the screens: its name, its folder and
// its state flags, and tells its listeners when the name, the loaded state or the
// modified state changes. Setting a property to the value it holds raises nothing.
// Thread-safety: main thread only. Events are called synchronously, in the setter.
#include <functional>
#include <string>

namespace korvale {

class TFichier;
using TNotificationFichier = std::function<void(TFichier* sender)>;

class TFichier {
public:
    TFichier() = default;
    TFichier(const TFichier&) = delete;
    TFichier& operator=(const TFichier&) = delete;

    const std::string& NomFichier() const { return nomFichier_; }
    void AffecterNomFichier(const std::string& nom);
    // Stored without its final "/" (except the root "/" itself).
    const std::string& Repertoire() const { return repertoire_; }
    void AffecterRepertoire(const std::string& dossier);
    bool Consulte() const { return consulte_; }
    void AffecterConsulte(bool v) { consulte_ = v; }
    bool Modifie() const { return modifie_; }
    void AffecterModifie(bool v);
    bool Active() const { return active_; }
    void AffecterActive(bool v) { active_ = v; }
    bool Charge() const { return charge_; }
    // Unloading also clears Modifie (OnCharge first, then OnModifie).
    void AffecterCharge(bool v);

    TNotificationFichier OnCharge;
    TNotificationFichier OnModifie;
    TNotificationFichier OnNomFichier;

    static std::string NormaliserRepertoire(const std::string& dossier);

private:
    void Signaler(const TNotificationFichier& e) {
        if (e) e(this);
    }
    std::string nomFichier_;
    std::string repertoire_;
    bool consulte_ = false;
    bool modifie_ = false;
    bool active_ = false;
    bool charge_ = false;
};

}  // namespace korvale
