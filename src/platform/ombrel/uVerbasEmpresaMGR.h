#pragma once
// The pay-item register as the calculation reads it: every pay item with the attributes in force in
// the reference month (view VW_QRH_BASE_TVERBAS_REF over QRH_BASE_TVERBAS and its versions), and the
// company's choice of item for each statutory classification (QRHF_BASE_TVERBASEMP).
#include "foundation/uTabelaFolha.h"
#include "platform/ombrel/uDadosVerba.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

class TVerbasEmpresa : public TDAOFactory {
public:
    using TDAOFactory::TDAOFactory;
    std::string ClassName() const override { return "TVerbasEmpresa"; }
    FOLHA_COL_INT(CODVER, "BDCODVER")
    FOLHA_COL_STR(DESCVER, "BDDESCVER")
    FOLHA_COL_STR(DESCREDVER, "BDDESCREDVER")
    FOLHA_COL_STR(CLAVER, "BDCLAVER")
    FOLHA_COL_INT(ORDEMVER, "BDORDEMVER")
    FOLHA_COL_INT(TIPOCODVER, "BDTIPOCODVER")
    FOLHA_COL_INT(TIPOREFVER, "BDTIPOREFVER")
    FOLHA_COL_INT(INSSVER, "BDINSSVER")
    FOLHA_COL_INT(IRVER, "BDIRVER")
    FOLHA_COL_INT(FGTSVER, "BDFGTSVER")
    FOLHA_COL_BOOL(PISVER, "BDPISVER")
    FOLHA_COL_BOOL(RAISVER, "BDRAISVER")
    FOLHA_COL_INT(BASESFVER, "BDBASESFVER")
    FOLHA_COL_STR(FORMREFAUXVER, "BDFORMREFAUXVER")
    FOLHA_COL_STR(FORMREFVER, "BDFORMREFVER")
    FOLHA_COL_STR(FORMVALVER, "BDFORMVALVER")
    FOLHA_COL_STR(FORMINTVER, "BDFORMINTVER")
};

class TVerbasEmpresaMGR : public TVerbasEmpresa {
public:
    using TVerbasEmpresa::TVerbasEmpresa;
    std::string ClassName() const override { return "TVerbasEmpresaMGR"; }

    static TVerbasEmpresaMGR *CreateMgr(TComponent *prOwner, bool prCad = false);
    bool Inicializa() override;

    //! The register in force in the connection's reference month, ordered by code, and the
    //! classification choices of the companies of the condition ("BDCODEMP = 1", "BDCODEMP in (1,2)").
    void SelectCalc(const std::string &prCondEmpresa);
    //! Every pay item of the register in force in the month, in payslip order (for listings).
    void Select_Cadastro();

    //! The register data of a code (shared by every item of the code); nullptr for a code not registered.
    std::shared_ptr<const TDadosVerba> GetDadosVerba(int prCodigo);

    //! The company's pay item for a classification, for an employee of that type and class. A choice
    //! that names the employee type, class, FGTS flag, one-off payroll kind, intermittent or teacher
    //! condition wins over a generic one (-1 or empty there); 0 when the company has none.
    //! prComFGTS: the employee (a director) has FGTS; prTipoCalcAvulsa: one-off payroll kind, 0 none.
    int GetVerbaEmpresaPorClassificacao(int prEmpresa, int prTipoColaborador, int prClasse, bool prComFGTS,
                                        const std::string &prClassificacao, int prTipoCalcAvulsa,
                                        bool prIntermitente, bool prAulista);

private:
    //! One row of QRHF_BASE_TVERBASEMP.
    struct TEscolha {
        std::string classificacao;
        int verba = 0;
        int tipo_col = -1, classe = -1, tipo_calc_avulsa = 0;
        int com_fgts = -1, intermitente = -1, aulista = -1; //!< -1 any, 0 false, 1 true
    };
    void CarregaDados();
    //! Keeps the register data of every row of a result of the register view.
    void GuardaDados(TDAOFactory &prLinhas);
    void CarregaEscolhas(const std::string &prCondEmpresa);
    const std::vector<TEscolha> &EscolhasDa(int prEmpresa);

    bool FDadosCarregados = false;
    std::map<int, std::shared_ptr<const TDadosVerba>> FDados;
    std::map<int, std::vector<TEscolha>> FEscolhas; //!< by company
};

} // namespace folha
