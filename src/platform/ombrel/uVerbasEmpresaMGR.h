#pragma once
// The pay-item register as the calculation reads it: every pay item with the attributes in force in
// the reference month (view VW_QRH_BASE_TVERBAS_REF over QRH_BASE_TVERBAS and its versions), and the
// company's choice of item for each statutory classification (QRHF_BASE_TVERBASEMP).
#include "platform/jovcomp/uTabela.h"
#include "platform/ombrel/uDadosVerba.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace folha {

#define TVERBASEMPRESA_COLUNAS(C)                                                                                      \
    C(INT, CODVER, "BDCODVER")                                                                                         \
    C(STR, DESCVER, "BDDESCVER", 100)                                                                                  \
    C(STR, DESCREDVER, "BDDESCREDVER", 40)                                                                             \
    C(STR, CLAVER, "BDCLAVER", 20)                                                                                     \
    C(INT, ORDEMVER, "BDORDEMVER")                                                                                     \
    C(INT, TIPOCODVER, "BDTIPOCODVER")                                                                                 \
    C(INT, TIPOREFVER, "BDTIPOREFVER")                                                                                 \
    C(INT, INSSVER, "BDINSSVER")                                                                                       \
    C(INT, IRVER, "BDIRVER")                                                                                           \
    C(INT, FGTSVER, "BDFGTSVER")                                                                                       \
    C(BOOL, PISVER, "BDPISVER")                                                                                        \
    C(BOOL, RAISVER, "BDRAISVER")                                                                                      \
    C(INT, BASESFVER, "BDBASESFVER")                                                                                   \
    C(STR, FORMREFAUXVER, "BDFORMREFAUXVER", 2000)                                                                     \
    C(STR, FORMREFVER, "BDFORMREFVER", 2000)                                                                           \
    C(STR, FORMVALVER, "BDFORMVALVER", 2000)                                                                           \
    C(STR, FORMINTVER, "BDFORMINTVER", 2000)

class TVerbasEmpresa : public TDAOFactory {
    FOLHA_TABELA(TVerbasEmpresa, TVERBASEMPRESA_COLUNAS)
};

//! Reads the register through its view of the reference month, which is also its table here.
class TVerbasEmpresaMGR : public tabela::TMgr<TVerbasEmpresaMGR, TVerbasEmpresa> {
    FOLHA_MGR(TVerbasEmpresaMGR, "VW_QRH_BASE_TVERBAS_REF", "tbVerbas", tabela::RH)

public:
    bool Inicializa() override;

    //! The register in force in the connection's reference month, ordered by code, and the
    //! classification choices of the companies of the condition ("BDCODEMP = 1", "BDCODEMP in (1,2)").
    void SelectCalc(const std::string &prCondEmpresa);
    //! Every pay item of the register in force in the month, in payslip order (for listings).
    void Select_Cadastro();
    //! Every pay item of the register in force in the month prReferencia, by code, without the companies'
    //! classification choices.
    void SelectAllVerbas(int prReferencia);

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

namespace verbasempresa {
//! The register's columns as a select list (its deduct flags read as unset on a view without them).
std::string Colunas();
//! The register data of the current row of a result of the register view.
std::shared_ptr<const TDadosVerba> LeLinha(TDAOFactory &prLinha);
} // namespace verbasempresa

//! The pay-item register of a month as the calculations' caches read it.
using TVerbasMGR = TVerbasEmpresaMGR;

} // namespace folha
