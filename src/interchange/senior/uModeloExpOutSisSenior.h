#pragma once
// The export to the Senior HR system: a fixed list of 24 steps that number the companies, employees and
// calculations as Senior does and then write one semicolon-separated file per Senior table into the
// export folder (registrations, histories; the payroll files follow as their own steps).
#include "interchange/senior/uModeloExpOutSisPadrao.h"
#include "platform/Currency.h"
#include "platform/TDateTime.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace folha {

class TDAOFactory;
class TField;
class TSQLMGR;
class TInssFaixasMGR;
class TRHF_COLCON_MVINCMGR;

//! The notice of a termination and who took the initiative, as the termination kinds store them.
enum class TAvPResc { aprIndenizado, aprTrabalhado, aprDescontado, aprDispensado, aprSem_Data };
enum class TIniPResc { iprColaborador, iprEmpresa, iprAcordo };

//! One step of the process list.
class TProcessoObj {
public:
    explicit TProcessoObj(std::function<void()> prProcesso) : FProcesso(std::move(prProcesso)) {}
    void ChamaProcesso() const { FProcesso(); }

private:
    std::function<void()> FProcesso;
};

//! A line builder: the row (null for the header) to the line's text; an empty text writes no line.
using TMontaLinha = std::function<std::string(TDAOFactory *)>;

class TModeloExpOutSisSenior : public TModeloExpOutSisPadrao {
public:
    explicit TModeloExpOutSisSenior(TComponent *prOwner);
    ~TModeloExpOutSisSenior() override;
    std::string ClassName() const override { return "TModeloExpOutSisSenior"; }

    bool PodeIniciarProcesso() override;
    //! Runs the 24 steps; a failing step adds "Erro na geração do arquivo! ..." and raises again.
    void Exportar() override;

    //! The writer of one file: prSQL's rows through the line builder into <folder>/<prFileName>.csv.
    void ExpPadrao(const TMontaLinha &prOnMontaLinha, const std::string &prFileName, const std::string &prSQL);
    //! The selection clause of the companies and employees (or self-employed workers) for a query.
    std::string GetWhereEmpFun(const std::string &prCampoEmp, const std::string &prCampoCol,
                               const std::string &prDefault, const std::string &prCampoParaApenasAut);
    static std::string GetReferenciaFormatada(int prReferencia);
    static std::string GetDataFormatada(TDateTime prData);
    static std::string GetDataFormatada(const TField &prCampo);
    static std::string GetValorFormatado(Currency prValor);
    static std::string GetValorFormatado(double prValor) { return GetValorFormatado(Currency::FromDouble(prValor)); }

    // Numbering (steps 1 to 3) and its read-backs.
    void RelacionaEmpresas();
    void RelacionaColaboradores();
    void RelacionaCalculos();
    int GetTrocaEmpresa(int prCodEmp);
    std::string GetTipoColaborador(int prCodEmp, int prCodCol);
    std::string GetTrocaCalculoChave(int prCodEmp, const std::string &prChave, int prCodCol);
    std::string GetTrocaCalculoFN(int prCodEmp, int prReferencia, int prCodCol);
    std::string GetTrocaDependente(int prCodEmp, int prCodCol, int prCodBenef, int prCodDep, const std::string &prNome);

    //! The stored calculations of every payroll kind as Senior calculations (one statement, as text).
    std::string SelectFolhaPadrao(bool prVerbas, bool prFichas);

    // Translations to Senior's codes (pure).
    static std::string GetTipoColaborador(int prContrCol);
    static std::string GetDiasAvisoInd(int prDiasInd);
    static std::string GetDiasAvisoIndAcresc(int prDiasInd);
    static std::string GetTipoAvisoPrevio(int prDiasTrab, TAvPResc prAvPrepRes, bool prDispensaAvPrev,
                                          bool prNovoEmprego);
    static std::string GetTipoTermoQuitacao() { return ""; }
    static std::string GetCausaDemissao(int prTipoMov, int prCodSaque, int prCodMoteSocialResc, int prCodMotRais,
                                        TIniPResc prIniciativa);
    static std::string GetCodMotivoAlt(const std::string &prDescricao);
    static int GetTrocaPlanoFuncao(int /*prCodPlaFuc*/) { return 1; }
    static std::string GetTrocaFuncao(int prCodPlaFuc, int prCodTFuc);
    static int GetTrocaTabelaEvento() { return 1; }
    static std::string GetTrocaEvento(int prCodVerba) { return std::to_string(prCodVerba); }
    static std::string GetTrocaCCusto(int prCodigo, int prCodTPcc);

    //! The Senior number of a neighbourhood of a city (0 when the table does not hold the pair).
    int GetTrocaBairro(int prIBGECidade, const std::string &prDescBairro) const;
    //! Rows of the neighbourhood table (401 after each export's refill).
    int QuantidadeBairros() const { return int(FTrocaBairro.size()); }

    // The file builders, in the order of the process list.
    void Exp1004CadastroCargos();
    void Exp1012CadastroColaborador();
    void Exp1013CadastroColaboradorCompl();
    void Exp1014HistoricoAfastamento();
    void Exp1015HistoricoCargo();
    void Exp1017HistoricoCCusto();
    void Exp1099JovHistoricoHorario();
    void Exp1020HistoricoSindicato();
    void Exp1021HistoricoFilial();
    void Exp1030HistoricoSalario();
    // The payroll files.
    void Exp1031CadastroDependente();
    void Exp1039DefinicaoCalculo();
    void Exp1032PeriodoFerias();
    void Exp1033MestreFerias();
    void Exp1034EventosFerias();
    void Exp1036MestreRescisao();
    void Exp1037MestreRescisaoCompl();
    void Exp1038EventosRescisao();
    void Exp1040FichaFinanceira();
    void Exp1041PagamentoTerceiros();
    void Exp1042PagamentosPensaoJudicial();

    std::string MontaLinha1004CadastroCargos(TDAOFactory *prDados);
    std::string MontaLinha1012CadastroColaborador(TDAOFactory *prDados);
    std::string MontaLinha1013CadastroColaboradorCompl(TDAOFactory *prDados);
    std::string MontaLinha1014HistoricoAfastamento(TDAOFactory *prDados);
    std::string MontaLinha1015HistoricoCargo(TDAOFactory *prDados);
    std::string MontaLinha1017HistoricoCCusto(TDAOFactory *prDados);
    std::string MontaLinha1099JovHistoricoHorario(TDAOFactory *prDados);
    std::string MontaLinha1020HistoricoSindicato(TDAOFactory *prDados);
    std::string MontaLinha1021HistoricoFilial(TDAOFactory *prDados);
    std::string MontaLinha1030HistoricoSalario(TDAOFactory *prDados);
    std::string MontaLinha1031CadastroDependente(TDAOFactory *prDados);
    std::string MontaLinha1039DefinicaoCalculo(TDAOFactory *prDados);
    std::string MontaLinha1032PeriodoFerias(TDAOFactory *prDados);
    std::string MontaLinha1033MestreFerias(TDAOFactory *prDados);
    std::string MontaLinha1034EventosFerias(TDAOFactory *prDados);
    std::string MontaLinha1036MestreRescisao(TDAOFactory *prDados);
    std::string MontaLinha1037MestreRescisaoCompl(TDAOFactory *prDados);
    std::string MontaLinha1038EventosRescisao(TDAOFactory *prDados);
    std::string MontaLinha1040FichaFinanceira(TDAOFactory *prDados);
    std::string MontaLinha1041PagamentoTerceiros(TDAOFactory *prDados);
    std::string MontaLinha1042PagamentosPensaoJudicial(TDAOFactory *prDados);

    // What the payroll files read of a row.
    std::string GetCodigoDependente(TDAOFactory &prDados);
    static std::string GetSexoDpn(TDAOFactory &prDados);
    static std::string GetPensaoJudicial(TDAOFactory &prDados);
    //! Senior's kinship code; the kinships Senior splits in several go as "99" with an informative entry.
    std::string GetGrauParentesco(TDAOFactory &prDados);
    static std::string GetSitPeriodo(TDAOFactory &prDados);
    static std::string GetTipoFerias(TDAOFactory &prDados);
    static std::string GetOpcao13Sal(TDAOFactory &prDados);
    static std::string GetCodigoEvento(TDAOFactory &prDados);
    //! The cause of a termination in Senior's codes; "99" with an attention entry when it has none.
    std::string GetCausaDem(TDAOFactory &prDados);
    static std::string GetAvisoPrevio(TDAOFactory &prDados);
    static std::string GetDiasAvisoIndenizado(TDAOFactory &prDados);
    static std::string GetDiasAvisoIndenizadoAcresc(TDAOFactory &prDados);
    static std::string GetReposicaoVaga(TDAOFactory &prDados);
    static std::string GetCumpriuJornadaSem() { return ""; }
    static std::string GetSabadoCompensado() { return ""; }
    std::string GetIntegrarRescisao(TDAOFactory &prDados);
    static std::string GetHomologacaoDissidio(TDAOFactory &prDados);
    static std::string GetMotivoComplementar(TDAOFactory &prDados);
    //! The Senior number of the row's calculation (BDCODEMP, BDCHAVE); empty, with an attention entry, when none.
    std::string GetCodigoCalculo(TDAOFactory &prDados, int prCodCol);
    static std::string GetTipoCalculo(TDAOFactory &prDados);
    static TDateTime LimitaAdmResc(TDateTime prData);
    static TDateTime GetIniPerFolha(TDAOFactory &prDados);
    static TDateTime GetFimPerFolha(TDAOFactory &prDados);
    //! The time-clock period: the day after the company's month-closing day of the month before to that day
    //! of the month; the payroll period when the company has no closing day or the day does not exist.
    TDateTime GetIniPerPonto(TDAOFactory &prDados);
    TDateTime GetFimPerPonto(TDAOFactory &prDados);
    std::string GetCodigoOrigem(TDAOFactory &prDados);
    static std::string GetOrigemPensao(TDAOFactory &prDados);
    static std::string GetTipoPensao(TDAOFactory &prDados);
    static std::string GetData01(TDAOFactory &prDados);
    static std::string GetData02(TDAOFactory &prDados);
    static std::string GetData03(TDAOFactory &prDados);

    //! The reference month of the run (the system's current month; INSS brackets, other employments).
    int WP_REFERENCIA = 0;
    //! The day of the export (the extinction date of inactive job functions).
    TDateTime FDataExportacao;

    //! What one step wrote, for the host's report (a step without a file has an empty name).
    struct TArquivoGerado {
        int Passo = 0;
        std::string Descricao, Arquivo;
        int Linhas = 0;
    };
    const std::vector<TArquivoGerado> &ArquivosGerados() const { return FArquivosGerados; }
    //! The company translation after step 1 (company code to Senior code).
    const std::unordered_map<int, int> &TrocaEmpresa() const { return FTrocaEmpresa; }
    int QuantidadeProcessos() const { return int(FSLProcessos.size()); }
    const std::string &CaptionProcesso(int prIndice) const { return FSLProcessos.at(size_t(prIndice)).first; }

    std::vector<std::pair<std::string, std::unique_ptr<TProcessoObj>>> FSLProcessos;
    std::unordered_map<int, int> FTrocaEmpresa;
    std::unordered_map<std::string, int> FTrocaBairro;
    std::map<std::string, std::vector<std::string>> FSLDependentes;
    TInssFaixasMGR *FDaoINSS = nullptr;
    TSQLMGR *FDaoEmpCalc = nullptr; //!< month-closing day of the selected companies
    TRHF_COLCON_MVINCMGR *FDaoMultVinc = nullptr;
    TSQLMGR *FDaoColCon = nullptr;
    TSQLMGR *FDaoCPF = nullptr;
    TSQLMGR *FDaoTmpCalc = nullptr;
    int FSequencial = 0;
    std::string FChaveRegAnt;
    std::string FProcessoAtu;

protected:
    void AddProcessos();
    void LimpaCache();
    void AddBairros();
    int GetFechamentoMes(int prCodEmp);
    //! A step whose file has no rows: an earlier file of that name goes.
    void ExpSemLinhas(const std::string &prFileName);

    // Entries of the run's list, with the running step as second text.
    void Atencao(const std::string &prTexto);
    void Informativo(const std::string &prTexto);
    void Erro(const std::string &prTexto);
    bool Marcado(const TCheckBox_Padrao_JOV *prCheck) const;
    bool NenhumColaborador() const;
    bool NenhumAutonomo() const;

private:
    void SetLabel(const std::string &prTexto);
    int FPassoAtual = 0;
    int FLinhasArquivo = 0;
    std::string FArquivoAtual;
    std::vector<TArquivoGerado> FArquivosGerados;
};

} // namespace folha
