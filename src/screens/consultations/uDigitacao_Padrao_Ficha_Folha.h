#pragma once
// The base of the employee record-card entry screens (a list of the card's months under the employee's
// edits), the base of the employee process screens, and the overtime and variable-pay card entry: a
// clerk loads an employee's year, types the amounts of a month paid outside the system and saves the
// year's card in one transaction.
#include "screens/consultations/uFichaVerba.h"
#include "screens/kit/uControlesTela.h"
#include "screens/kit/uTela.h"

#include <memory>
#include <string>

namespace folha {

class TDAOFactory;

class TfrDigitacao_Padrao_Ficha_Folha : public TTela {
public:
    explicit TfrDigitacao_Padrao_Ficha_Folha(TComponent *prOwner = nullptr);
    ~TfrDigitacao_Padrao_Ficha_Folha() override;
    std::string ClassName() const override { return "TfrDigitacao_Padrao_Ficha_Folha"; }
    //! The list view reads the screen's data set.
    void FormCreate() {}
    TGradeVisao lvItensFicha;
    TDAOFactory *cdsFichaFolha = nullptr; //!< owned by the screen
};

class TfrProcesso_Colaborador_Padrao_Folha : public TTela {
public:
    explicit TfrProcesso_Colaborador_Padrao_Folha(TComponent *prOwner = nullptr) : TTela(prOwner) {
        Caption = "frProcesso_Colaborador_Padrao_Folha";
    }
    std::string ClassName() const override { return "TfrProcesso_Colaborador_Padrao_Folha"; }
};

//! The overtime (FHE) or variable-pay (FRV) card entry of one employee and year.
class TfrDigitacaoFichaVerba : public TfrDigitacao_Padrao_Ficha_Folha {
public:
    TfrDigitacaoFichaVerba(TComponent *prOwner, bool prHorasExtras);
    std::string ClassName() const override { return FHorasExtras ? "TfrDigitacaoFichaHE" : "TfrDigitacaoFichaRV"; }
    TCampoTela edCODEMP, edCODCOL, edAno;
    TBotaoTela spOK;
    //! Loads the employee's card of the year; false (with its message) for a missing company, employee or year.
    bool Carrega();
    //! A month's amount of a pay item as typed; false (with its message, nothing changed) when it is not a
    //! number, the month is not of the year or the pay item is not registered.
    bool AlteraValor(int prVerba, int prRef, const std::string &prTexto);
    //! Saves the year's card; false with its message when nothing is loaded.
    bool spOKClick();
    TFichaVerba *Ficha() { return FFicha.get(); }
    bool Carregada() const { return FCarregada; }

private:
    bool FHorasExtras;
    bool FCarregada = false;
    std::unique_ptr<TFichaVerba> FFicha;
};

} // namespace folha
