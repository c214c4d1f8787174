#pragma once
// The pay items launched for one self-employed service (QRH_BASE_TPLA_TSERV, read through the view
// VW_VERBASSERVICO with the service's date): a reference and a value per item, and which formulas of the
// item they override.
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/jovconn/uConexao.h"

#include <memory>
#include <string>

namespace folha {

//! A row of QRH_BASE_TPLA_TSERV (the data set's current row): the item launched for a service with its
//! reference, value and the flags that freeze them against the item's formulas ("TRUE"/"FALSE").
class TLancamentoVerbasServicos : public TDAOFactory {
public:
    TLancamentoVerbasServicos(TComponent *prOwner, const std::string &prDataModule)
        : TDAOFactory(prOwner, prDataModule, "tbPlanLancServ", "QRH_BASE_TPLA_TSERV") {}
    std::string ClassName() const override { return "TLancamentoVerbasServicos"; }

    int GetCODEMP() { return FN("BDCODEMP").AsInteger(); }
    int GetCODTER() { return FN("BDCODTER").AsInteger(); }
    int GetCODSERV() { return FN("BDCODSERV").AsInteger(); }
    int GetCODVER() { return FN("BDCODVER").AsInteger(); }
    Currency GetREFERENCIA() { return FN("BDREFERENCIA").IsNull() ? Currency() : FN("BDREFERENCIA").AsCurrency(); }
    Currency GetVALOR() { return FN("BDVALOR").IsNull() ? Currency() : FN("BDVALOR").AsCurrency(); }
    std::string GetIGNFORREFA() { return FN("BDIGNFORREFA").AsString(); }
    std::string GetIGNFORREF() { return FN("BDIGNFORREF").AsString(); }
    std::string GetIGNFORVAL() { return FN("BDIGNFORVAL").AsString(); }
    bool GetIGNFORREFA_Bool() { return Verdade("BDIGNFORREFA"); }
    bool GetIGNFORREF_Bool() { return Verdade("BDIGNFORREF"); }
    bool GetIGNFORVAL_Bool() { return Verdade("BDIGNFORVAL"); }
    void SetCODEMP(int v) { FN("BDCODEMP").SetValue(Variant(v)); }
    void SetCODTER(int v) { FN("BDCODTER").SetValue(Variant(v)); }
    void SetCODSERV(int v) { FN("BDCODSERV").SetValue(Variant(v)); }
    void SetCODVER(int v) { FN("BDCODVER").SetValue(Variant(v)); }
    void SetREFERENCIA(Currency v) { FN("BDREFERENCIA").SetValue(Variant(v)); }
    void SetVALOR(Currency v) { FN("BDVALOR").SetValue(Variant(v)); }
    void SetIGNFORREFA(const std::string &v) { FN("BDIGNFORREFA").SetValue(Variant(v)); }
    void SetIGNFORREF(const std::string &v) { FN("BDIGNFORREF").SetValue(Variant(v)); }
    void SetIGNFORVAL(const std::string &v) { FN("BDIGNFORVAL").SetValue(Variant(v)); }
    //! The flags written as "TRUE" or "FALSE" through the text setters.
    void SetIGNFORREFA_Bool(bool v) { SetIGNFORREFA(v ? "TRUE" : "FALSE"); }
    void SetIGNFORREF_Bool(bool v) { SetIGNFORREF(v ? "TRUE" : "FALSE"); }
    void SetIGNFORVAL_Bool(bool v) { SetIGNFORVAL(v ? "TRUE" : "FALSE"); }

private:
    bool Verdade(const char *prColuna);
};

class TLancamentoVerbasServicosMGR {
public:
    //! The launch screen's consultations: the service's launched items with each item's kind (earning or
    //! deduction, BDTIPOCODVER of the reference month kept by the host), and the service's items of a
    //! reference month (its services by date, the newest first; prReferencia 0: every month). A code not
    //! greater than 0 is written 0.
    static std::unique_ptr<TLancamentoVerbasServicos> getConsulta(int prEmpresa, int prAutonomo, int prServico);
    static std::unique_ptr<TLancamentoVerbasServicos> getConsulta2(int prEmpresa, int prAutonomo, int prServico,
                                                                   int prReferencia);
    //! The rows of a calculation. The conditions are SQL texts on BDCODEMP, BDCODTER (a condition written on
    //! BDCODCOL is taken for the third party) and BDCODSERV, each empty for none; ordered by company, third
    //! party and service.
    void Select_Calc(const std::string &prEmpresa, const std::string &prAutonomo, const std::string &prServico);
    //! The rows of one service, in item order: code, reference, value, ignore the reference's formula,
    //! ignore the value's formula.
    struct TLancamento {
        int CodVer = 0;
        Currency Referencia, Valor;
        bool IgnForRef = false, IgnForVal = false;
    };
    std::vector<TLancamento> DoServico(int prEmp, int prTer, int prServ) const;

private:
    TQueryResult FLinhas;
};

} // namespace folha
