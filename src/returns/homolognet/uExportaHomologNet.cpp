#include "returns/homolognet/uExportaHomologNet.h"

#include "engine/uIntCalc.h"
#include "engine/uPeriodoAquisitivo.h"
#include "engine/uVerbaFNDBMGR.h"
#include "payroll/normal/uQRHF_EMP_TMEDIASPAGASDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/jovconn/uConexao.h"
#include "platform/ombrel/uDependentesColMGR.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uEmpresasMGR.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uPrepRescMGR.h"
#include "platform/ombrel/uRescisaoMGR.h"
#include "platform/ombrel/uRubricasMGR.h"
#include "platform/ombrel/uSitColMGR.h"
#include "returns/homolognet/uQRHF_EMP_THOMOLOGNETDBMGR.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

namespace folha {

namespace {

std::string S(int v) { return std::to_string(v); }

std::string Zeros(int v, int largura) {
    std::string t = std::to_string(v);
    return t.size() >= size_t(largura) ? t : std::string(size_t(largura) - t.size(), '0') + t;
}

std::string Digitos(const std::string &prTexto) {
    std::string d;
    for (const char c : prTexto)
        if (c >= '0' && c <= '9')
            d += c;
    return d;
}

//! A date as the document writes it (YYYYMMDD), empty for a null date.
std::string Data(TDateTime prData) { return prData.IsNull() ? "" : S(prData.YYYYMMDD()); }

} // namespace

bool InClassificaVerba(const std::string &prClassificacao, std::initializer_list<const char *> prPrefixos) {
    const std::string c = Trim(prClassificacao);
    for (const char *p : prPrefixos) {
        const std::string_view prefixo(p);
        if (c.size() >= prefixo.size() && std::string_view(c).substr(0, prefixo.size()) == prefixo &&
            (c.size() == prefixo.size() || c[prefixo.size()] == '.'))
            return true;
    }
    return false;
}

TExportaHomologNet::~TExportaHomologNet() {
    // The run's context (contract row, interpreter and managers) goes before the managers of the export.
    FreeCalc();
}

bool TExportaHomologNet::Inicializa() {
    TCalculo::Inicializa();
    FTRCT = std::make_unique<TTRCT>();
    FDAOEmpCalc.reset(TQRHF_EmpCalcMGR::CreateMgr(nullptr, false));
    FListaAuxHN = std::make_unique<TListaAuxiliarHN>();
    // The base then creates the managers of a calculation without loading the configured pay items.
    FHomologaNet = true;
    // Every month from the admission to the termination is loaded, whatever the contract's termination.
    FCarregaTodos = true;
    FVerbaFNDAO.reset(TVerbaFNMGR::CreateMgr(nullptr, false));
    FDaoRubricas.reset(TRubricasMGR::CreateMgr(nullptr, false));
    FDaoVerbasRubricas.reset(TQRH_BASE_TRUBRICAS_VERBAMGR::CreateMgr(nullptr, false));
    FDaoRescisao.reset(TRescisaoMGR::CreateMgr(nullptr, false));
    FDaoPrepResc.reset(TPrepRescMGR::CreateMgr(nullptr, false));
    FDaoEmpresa.reset(TEmpresasMGR::CreateMgr(nullptr, false));
    FDaoColaborador = std::make_unique<TSQLMGR>(nullptr);
    FDaoPrepResc->getConsultaPrepRecisao();
    FListaEmps.clear();
    return true;
}

TDateTime TExportaHomologNet::GetDataPagamento() {
    return FReferenciaCalc > 0 ? UltimoDiaMes(FReferenciaCalc) : UltimoDiaMes(FReferencia);
}

void TExportaHomologNet::PrepareGravacao() { throw EInternalError("TExportaHomologNet não grava cálculos"); }
void TExportaHomologNet::PostCalculo() { throw EInternalError("TExportaHomologNet não grava cálculos"); }
void TExportaHomologNet::CommitCalculo() { throw EInternalError("TExportaHomologNet não grava cálculos"); }
void TExportaHomologNet::RollbackCalculo() { throw EInternalError("TExportaHomologNet não grava cálculos"); }

void TExportaHomologNet::SetStatus(const std::string &prLabel, int prPerc) {
    if (FStatus) {
        if (!prLabel.empty())
            FStatus->SetLabelSecundario(prLabel);
        FStatus->SetPosicaoSecundario(prPerc);
    }
    if (FAoProgredir)
        FAoProgredir(prLabel, prPerc);
}

// --- the export of one employee --------------------------------------------------------------------------

void TExportaHomologNet::ExportarColaborador(int prEmpresa, int prColaborador) {
    std::exception_ptr falha;
    if (FStatus)
        FStatus->SetMaximoSecundario(100);
    FDadosGravar = TDadoGravar();
    FEmpresa = prEmpresa;
    FColaborador = prColaborador;
    FReferenciaCalc = 0;
    FQtdSalarios = FQtdRubricas = 0;
    FDestinoFalha.clear();
    FSalMesAntRescisao = Currency();
    // Each document carries its own employee's rubrics only.
    FListaAuxHN->Limpa();
    try {
        FTRCT->SetVersao(FVersao);
        FTRCT->NovoArquivo("Empregador");
        SetStatus("Carregando dados", 5);
        CarregarDados();
        VerificaEmpresa();

        SetStatus("Dados iniciais", 10);
        const int v = GetDadosIniciais();
        FDadosGravar.FSemana = FDadosGravar.FSabado = v;
        FTRCT->AddDadosIniciais(v, v);

        SetStatus("Forma de calculo", 15);
        const TDadosFormaCalculo f = GetDadosFormaCalculo();
        FDadosGravar.FAviso = f.FNRDuracaoAvisoPrevio;
        FDadosGravar.FCltFer = f.FTPCalculoMediasVariaveisFerias;
        FDadosGravar.FClt13 = f.FTPCalculoMediasVariaveisDecimoTerceiro;
        FDadosGravar.FCltAv = f.FTPCalculoMediasVariaveisAvisoPrevio;
        FDadosGravar.FTipoFer = f.FTPFerias;
        FDadosGravar.FTipo13 = f.FTPDecimoTerceiro;
        FDadosGravar.FQtdFer = f.FNRFeriasUltimosMesesQuantidade;
        FDadosGravar.FQtd13 = f.FNRDecimoTerceiroUltimosMesesQuantidade;
        FDadosGravar.FQtdAv = f.FNRAvisoPrevioUltimosMesesQuantidade;
        FDadosGravar.FMaiorFer = f.FNRFeriasUltimosMesesMaiores;
        FDadosGravar.FMaior13 = f.FNRDecimoTerceiroUltimosMesesMaiores;
        FDadosGravar.FMaiorAV = f.FNRAvisoPrevioUltimosMesesMaiores;
        FTRCT->AddFormaCalculo(f.FNRDuracaoAvisoPrevio, f.FTPCalculoMediasVariaveisDecimoTerceiro, f.FTPDecimoTerceiro,
                               f.FNRDecimoTerceiroUltimosMesesQuantidade, f.FNRDecimoTerceiroUltimosMesesMaiores,
                               f.FTPCalculoMediasVariaveisFerias, f.FTPFerias, f.FNRFeriasUltimosMesesQuantidade,
                               f.FNRFeriasUltimosMesesMaiores, f.FTPCalculoMediasVariaveisAvisoPrevio,
                               f.FNRAvisoPrevioUltimosMesesQuantidade, f.FNRAvisoPrevioUltimosMesesMaiores);

        SetStatus("Empregador", 20);
        const TDadosEmpregador e = GetDadosEmpregador();
        FTRCT->AddEmpregador(e.FTPInscricao, e.FTPInscricaoTomadorObra, e.FNORazaoSocial, e.FNRCnpjCei,
                             e.FNRCnpjEspCees, e.FNRCodigoSindicalEspCees, e.FNRCnpjCeiTomadorObra, e.FCnae);
        FTRCT->AddEnderecoEmpregador(e.FNRCep, e.FEDLogradouro, e.FNREndereco, e.FDSComplemento, e.FNOBairro,
                                     e.FNOMunicipio, e.FSGUF);

        SetStatus("Empregado", 25);
        const TDadosEmpregado c = GetDadosEmpregado();
        FTRCT->AddEmpregado(c.FNRPisPasep, c.FNRCpf, c.FNOEmpregado, c.FDTNascimento, c.FNOMae);
        FTRCT->AddEnderecoEmpregado(c.FNRCep, c.FEDLogradouro, c.FNREndereco, c.FDSComplemento, c.FNOBairro,
                                    c.FNOMunicipio, c.FSGUF);
        FTRCT->AddEmpregadoCTPS(c.FNRCtps, c.FNRSerieCTPS, c.FSGUfCtps);

        SetStatus("Contrato", 30);
        const TDadosContrato k = GetDadosContrato();
        FTRCT->AddContrato(
            k.FNRCbo, k.FNRCnpjEslCees, k.FNRCodicoSindicalEslCees, k.FDTBaseCategoriaProfissional, k.FDTAdmissao,
            k.FNRTrabalhoSemanal, k.FDTAvisoPrevio, k.FDTAfastamento, k.FTPCausaAfastamento, k.FTPContratoTrabalho,
            k.FTPComprovacaoEmpregoDuranteAvisoPrevio, k.FTPEmpregadoDispensadoAvisoPrevio, k.FPCPensaoAlimenticiaTRCT,
            k.FPCPensaoAlimenticiaFGTS, k.FTPCategoriaTrabalhador, k.FNRDependentesIR, k.FNRDependentesSalarioFamilia,
            k.FDTTerminoContratoPrazoDeterminado, k.FTPContratoTempoParcial, k.FTPTrabalhador, k.FDTQuitacaoRescisao);

        SetStatus("Férias", 30);
        ExportaPeriodosFerias();
        SetStatus("13º salário", 35);
        Exporta13();
        SetStatus("Situações", 40);
        ExportaSituacao();

        FTRCT->AddFinanceiro();
        FTRCT->AddSalarios();
        if (FExportaTodosSalarios)
            ExportarTodosSalarios();
    } catch (...) {
        falha = std::current_exception();
    }
    // The closing steps run whatever happened above, but a document cut short never takes the place of a
    // whole one.
    if (!falha) {
        if (FReferenciaCalc > 0)
            GravaDocumento();
        return;
    }
    GravaDocumentoFalho(falha);
    std::rethrow_exception(falha);
}

void TExportaHomologNet::GravaDocumentoFalho(std::exception_ptr prFalha) {
    if (FReferenciaCalc <= 0) {
        FDestinoFalha = "nenhum documento gravado";
        return;
    }
    const std::string arquivo = GetArquivoAtual();
    if (TTRCT::ArquivoCompleto(arquivo)) {
        // The earlier document and its parameters row stay as they are: they still describe each other.
        FDestinoFalha = "o documento completo já gravado em " + arquivo + " foi mantido, com os seus parâmetros";
        return;
    }
    std::string motivo = "falha na exportação";
    try {
        std::rethrow_exception(prFalha);
    } catch (const std::exception &e) {
        motivo = e.what();
    } catch (...) {
    }
    FTRCT->MarcaIncompleto(motivo);
    try {
        GravaDocumento();
        FDestinoFalha = "gravado como incompleto em " + arquivo;
    } catch (const std::exception &e) {
        FDestinoFalha = std::string("nenhum documento gravado (") + e.what() + ")";
    }
}

std::string TExportaHomologNet::GetArquivoDiretorioAtual() const {
    // A folder given with or without its final separator gives the same path.
    return (std::filesystem::path(FDiretorio) / ("E" + Zeros(FEmpresa, 6)) / S(FReferenciaCalc)).string();
}

std::string TExportaHomologNet::GetArquivoAtual() const {
    return (std::filesystem::path(GetArquivoDiretorioAtual()) / ("HN" + Zeros(FColaborador, 6) + ".xml")).string();
}

void TExportaHomologNet::GravaDocumento() {
    namespace fs = std::filesystem;
    const std::string pasta = GetArquivoDiretorioAtual(), arquivo = GetArquivoAtual();
    std::error_code erro;
    fs::create_directories(pasta, erro);
    if (erro)
        throw EDadosInvalidos("Não foi possível criar a pasta " + pasta + ": " + erro.message() + ".");
    // The document is written whole under a temporary name and renamed in the transaction of the
    // parameters: a run cut short leaves neither half a document nor a row for a document that is not there.
    const std::string temporario = arquivo + ".tmp";
    FTRCT->SalvarArquivo(temporario);
    TConexao &con = *ConexaoAtual();
    const bool propria = !con.InTransaction();
    try {
        if (propria)
            con.StartTransaction();
        Grava(con);
        fs::rename(temporario, arquivo);
        if (propria)
            con.Commit();
    } catch (...) {
        if (propria && con.InTransaction())
            con.Rollback();
        fs::remove(temporario, erro);
        throw;
    }
}

void TExportaHomologNet::Grava(TConexao &) {
    std::unique_ptr<TQRHF_EMP_THOMOLOGNETMGR> dao(TQRHF_EMP_THOMOLOGNETMGR::CreateMgr(nullptr, true));
    dao->CarregaCol(FEmpresa, FColaborador);
    if (dao->Eof())
        dao->Append();
    else
        dao->Edit();
    dao->SetCODEMP(FEmpresa);
    dao->SetCODCOL(FColaborador);
    dao->SetTIPINSC(FDadosGravar.FTIPInsc);
    dao->SetCNPJ(FDadosGravar.FCNPJ);
    dao->SetSEMANA(FDadosGravar.FSemana);
    dao->SetSABADO(FDadosGravar.FSabado);
    dao->SetAVISO(FDadosGravar.FAviso);
    dao->SetCLTFER(FDadosGravar.FCltFer);
    dao->SetCLT13(FDadosGravar.FClt13);
    dao->SetCLTAV(FDadosGravar.FCltAv);
    dao->SetTIPOFER(FDadosGravar.FTipoFer);
    dao->SetTIPO13(FDadosGravar.FTipo13);
    dao->SetQTDFER(FDadosGravar.FQtdFer);
    dao->SetQTD13(FDadosGravar.FQtd13);
    dao->SetQTDAV(FDadosGravar.FQtdAv);
    dao->SetMAIORFER(FDadosGravar.FMaiorFer);
    dao->SetMAIOR13(FDadosGravar.FMaior13);
    dao->SetMAIORAV(FDadosGravar.FMaiorAV);
    dao->Post();
    dao->CommitHomologNet();
}

// --- loading ----------------------------------------------------------------------------------------------

std::string TExportaHomologNet::GetSqlRescisao(int prEmpresa, int prColaborador) {
    return "select RESC.BDCODEMP,RESC.BDCODCOL,RESC.BDDIASINDENIZADOS, RESC.BDDIASTRABALHADOS, RESC.BDPROJECAOAVISO, "
           "RESC.BDDATANOTIF, RESC.BDDATARESCISAO,  RESC.BDCODPRES,RESC.BDDATAAVPREVIO,RESC.BDDATAHOM,"
           "RESC.BDDATAPAGRESCISAO,RESC.BDSALDOFGTS,RESC.BDCALCFGTSMESANT,RESC.BDMAIORREMUNERACAO,  "
           "RESC.BDDATAPAGGRFC,RESC.BDREPOSICAOVAGA,RESC.BDDISSIDIO,RESC.BDDATADISSIDIO,RESC.BDDESCANSOINDENIZADO,"
           "RESC.BDREFRESCISAO,RESC.BDDISPAVPREVRESC,  RESC.BDNOVOEMPRESC,RESC.BDPERTRCTRESC,RESC.BDPERFGTSRESC,"
           "PRESC.BDCODMFG,PRESC.BDCODSAQUE,PRESC.BDCODMRAIS,PRESC.BDCODMCAG,PRESC.BDDESCPRES,  PRESC.BDINIPRES,"
           "PRESC.BDJCPRES,PRESC.BDAVPREPRES,PRESC.BDGRRFPRES,PRESC.BDESTPRES,PRESC.BDINDFER13,PRESC.BDTERMCONTRPRES,"
           "PRESC.BDMULTAPRES,  PRESC.BDDIASAVPREPRES,PRESC.BDDIASPAGPRES,PRESC.BDCODHNET, PRESC.BDMULTA10PRES  ,"
           "hnet.bdsiglahnet,  PRESC.BDPERCMULTAFGTS, PRESC.BDPERCMULTAFGTSCS  from QRH_EMP_TRESCISAO RESC  join "
           "QRH_BASE_TPREPRESC PRESC on (PRESC.BDCODPRES = RESC.BDCODPRES)  left outer join qrh_base_thomologanet "
           "hnet on (presc.bdcodhnet = hnet.bdcodhnet)  where RESC.bdcodemp = " +
           S(prEmpresa) + " and RESC.bdcodcol = " + S(prColaborador);
}

std::string TExportaHomologNet::GetSqlEmpregador(int prEmpresa) {
    return "select emp.bdnomemp, emp.bdnomreduzemp, e.bdcnpjemp, emp.bdcodcnae, sind.bdcnpjsinpat, "
           "sind.bdCALCCODBARRASINPAT  ,emp.bdcepemp,emp.bdlogremp,emp.bdendemp,emp.bdnumemp,emp.bdcomplemp,"
           "emp.bdbaiemp,cid.bdnomcid,coalesce(uf.bdsiglauf, cid.bdsiglauf) bdsiglauf  from vw_empresas_ref_atual emp  "
           "join tempresas e on (emp.bdcodemp = e.bdcodemp)  left outer join VW_QRHF_BASE_TEMPGRCS egr on "
           "(egr.bdcodemp = emp.bdcodemp)  left outer join QRHF_BASE_TSINDPATRONAL sind on (egr.bdcodsinpat = "
           "sind.bdcodsinpat)  left outer join tcidade cid on (emp.bdcodcid = cid.bdcodcid)  left outer join tuf uf "
           "on (cid.bdcoduf = uf.bdcoduf)  where emp.bdcodemp = " +
           S(prEmpresa);
}

std::string TExportaHomologNet::GetSqlColaborador(int prEmpresa, int prColaborador, int prReferencia) {
    // The state of a company (the company's own, then its head office's) through its city.
    auto ufEmpresa = [](const std::string &prCodigo) {
        return "(select first 1 coalesce(u.bdsiglauf, c.bdsiglauf) from tempresas x join tcidade c on (c.bdcodcid = "
               "x.bdcodcid) left outer join tuf u on (u.bdcoduf = c.bdcoduf) where x.bdcodemp = " +
               prCodigo + ")";
    };
    const std::string ultimoDia = FormatDateTime("mm/dd/yyyy", UltimoDiaMes(prReferencia));
    return "select docref.bdpiscol, docref.bdctpscol, docref.bdseriectpscol, docref.bddseriectpscol, "
           "coalesce(doc.bdcpfcol, col.bdcpfcol) bdcpfcol, "
           "colcad.bdnomcol, colcad.bdcepcol, colcad.bdlogrcol, colcad.bdendcol, colcad.bdnumcol, colcad.bdcomplcol, "
           "colcad.bdbaicol, col.bddatanasccol, col.bddataadmcol, par.bdnommaecol, cid.bdnomcid, "
           "coalesce(uf.bdsiglauf, cid.bdsiglauf) bdsiglauf, ufctps.bdsiglauf bdsiglaufctps, func.bdcodcbo, "
           "sind.bdcnpjsintrab, sind.bdcalccodbartrab, (select first 1 sref.bddatbasest from VW_QRH_BASE_TSINDTREF "
           "sref where sref.bdcodsintrab = vinc.bdcodsintrab and sref.bdrefst <= " +
           S(prReferencia) +
           " order by sref.bdrefst desc) bddatbasest, colcalc.bdhorassemanaiscol, colcalc.BDREGIMEPARCIALCOL, "
           "coalesce(prazo.bddatafimprazo1col, adm.bddatafimprazo1col) bddatafimprazo1col, "
           "coalesce(prazo.bddatafimprazo2col, adm.bddatafimprazo2col) bddatafimprazo2col, "
           "coalesce(partida.BDCODTIPOCONTRATO, 1) BDCODTIPOCONTRATO, admref.BDVINCEMPCOL, cat.BDCATEGORIACOL, " +
           ufEmpresa("col.bdcodemp") + " BDUFEMP, " +
           ufEmpresa("(select m.bdcodmatriz from tempresas m where m.bdcodemp = col.bdcodemp)") +
           " BDUFMAT from qrh_emp_tcolcon col "
           "left outer join vw_qrh_emp_tcolcon_docref docref on (docref.bdcodemp = col.bdcodemp and docref.bdcodcol = "
           "col.bdcodcol) left outer join qrh_emp_tcolcon_doc doc on (doc.bdcodemp = col.bdcodemp and doc.bdcodcol = "
           "col.bdcodcol) left outer join VW_QRH_EMP_TCOLCON_CAD colcad on (colcad.bdcodemp = col.bdcodemp and "
           "colcad.bdcodcol = col.bdcodcol) left outer join QRH_EMP_TCOL_PARENT par on (par.bdcodemp = col.bdcodemp "
           "and par.bdcodcol = col.bdcodcol) left outer join tcidade cid on (cid.bdcodcid = colcad.bdcodcid) left "
           "outer join tuf uf on (uf.bdcoduf = cid.bdcoduf) left outer join tuf ufctps on (ufctps.bdsiglauf = "
           "col.bdsiglaufctps) left outer join vw_QRH_EMP_TCOL_VINCDIA vd on (vd.bdcodemp = col.bdcodemp and "
           "vd.bdcodcol = col.bdcodcol) left outer join qrh_funcoes_tfuc func on (func.bdcodplafuc = vd.bdcodplafuc "
           "and func.bdcodtfuc = vd.bdcodtfuc) left outer join vw_qrh_emp_tcol_vinc vinc on (vinc.bdcodemp = "
           "col.bdcodemp and vinc.bdcodcol = col.bdcodcol) left outer join qrh_base_tsindtrab sind on "
           "(sind.bdcodsintrab = vinc.bdcodsintrab) left outer join vw_qrhf_emp_tcol_calc colcalc on "
           "(colcalc.bdcodemp = col.bdcodemp and colcalc.bdcodcol = col.bdcodcol) left outer join "
           "sp_prazo_experiencia_situacao(" +
           S(prEmpresa) + ", " + S(prColaborador) + ", null, null, '" + ultimoDia +
           "') prazo on (prazo.bdcodemp = col.bdcodemp and prazo.bdcodcol = col.bdcodcol) left outer join "
           "VW_QRH_EMP_TCOL_ADM adm on (adm.bdcodemp = col.bdcodemp and adm.bdcodcol = col.bdcodcol) left outer join "
           "qrh_emp_tcolcon_partida partida on (partida.bdcodemp = col.bdcodemp and partida.bdcodcol = col.bdcodcol) "
           "left "
           "outer join VW_QRH_EMP_TCOL_ADMREF admref on (admref.bdcodemp = col.bdcodemp and admref.bdcodcol = "
           "col.bdcodcol) left outer join vw_QRHF_EMP_TCOLCON_FGTSGPS cat on (cat.bdcodemp = col.bdcodemp and "
           "cat.bdcodcol = col.bdcodcol) where col.bdcodemp = " +
           S(prEmpresa) + " and col.bdcodcol = " + S(prColaborador);
}

void TExportaHomologNet::CarregaContextoMes(int prReferencia) {
    FreeCalc();
    TParCalculo filtro;
    filtro.wRecalcula = true;
    TTabelasCalculo tabelas;
    Select_Calc(this, prReferencia, "BDCODEMP = " + S(FEmpresa), "BDCODCOL = " + S(FColaborador), &tabelas, filtro,
                PrimeiroDiaMes(prReferencia), UltimoDiaMes(prReferencia));
    FTabelas = nullptr; // the bundle lives only for the selection
    if (Eof())
        throw EDadosInvalidos("O colaborador " + S(FColaborador) + " da empresa " + S(FEmpresa) +
                              " não tem contrato em " + MesAnoTexto(prReferencia) + ".");
}

void TExportaHomologNet::CarregarDados() {
    FDaoRescisao->CommandText(GetSqlRescisao(FEmpresa, FColaborador));
    if (FDaoRescisao->Eof())
        throw EDadosInvalidos("O colaborador " + S(FColaborador) + " da empresa " + S(FEmpresa) +
                              " não tem rescisão registrada.");
    FReferenciaCalc = FDaoRescisao->GetREFRESCISAO();
    if (FReferenciaCalc <= 0)
        FReferenciaCalc = FDaoRescisao->GetDATARESCISAO().Referencia();
    CarregaContextoMes(FReferenciaCalc);
    FDaoEmpresa->SetCompentencia(FReferenciaCalc);
    FDaoEmpresa->CommandText(GetSqlEmpregador(FEmpresa));
    FDaoColaborador->SetCompentencia(FReferenciaCalc);
    FDaoColaborador->CommandText(GetSqlColaborador(FEmpresa, FColaborador, FReferenciaCalc));
}

void TExportaHomologNet::VerificaEmpresa() {
    const std::string chave = Zeros(FEmpresa, 8);
    if (FListaEmps.count(chave))
        return;
    FListaEmps.insert(chave);
    TEmpCalc *emp = GetDAOEmp();
    if (!emp || !emp->SearchKeyRefEmp(FEmpresa) || !FInconsistencia)
        return;
    if (GetFechaMesEmp() < 30)
        FInconsistencia->Add_Atencao(
            "Empresa: " + S(FEmpresa) +
            ". Segundo a parametrização desta empresa, o HomologNet não prevê fechamento do mês para fins de HE "
            "diferente de 30, isso gerará diferença nos valores apurados pelo HomologNet.");
    if (emp->GetPropResEmp() == 1 && UltimoDiaMes(FReferencia).Day() != 30)
        FInconsistencia->Add_Atencao(
            "Empresa: " + S(FEmpresa) +
            ". Segundo a parametrização desta empresa, o HomologNet não prevê proporcionalidade de cálculo da "
            "rescisão de 30 dias, isso gerará diferença nos valores apurados pelo HomologNet.");
}

int TExportaHomologNet::GetFechaMesEmp() {
    TEmpCalc *emp = GetDAOEmp();
    if (!emp || !emp->SearchKeyRefEmp(FEmpresa))
        return 30;
    return emp->GetFechaMesEmp();
}

Currency TExportaHomologNet::DiasFalSuspPeriodo() {
    const TDateTime ini = FDataIni, fim = FDataFim;
    const auto linhas = ConexaoAtual()->Query(
        "select S.BDDATAINISIT, S.BDDATAFIMSIT from QRH_EMP_TSITCOL S join QRH_BASE_TPREPSIT P on P.BDCODSIT = "
        "S.BDCODSIT where S.BDCODEMP = ? and S.BDCODCOL = ? and upper(coalesce(P.BDSUSPENSAO, 'FALSE')) = 'TRUE' "
        "and S.BDDATAINISIT <= ? and (S.BDDATAFIMSIT is null or S.BDDATAFIMSIT >= ?)",
        {Variant(FEmpresa), Variant(FColaborador), Variant(fim), Variant(ini)});
    std::vector<bool> suspenso(size_t(std::max(fim.DateNumber() - ini.DateNumber() + 1, 0)), false);
    for (const auto &r : linhas.rows) {
        const int de = std::max(r[0].AsDateTime().DateNumber(), ini.DateNumber());
        const int ate = r[1].IsNull() ? fim.DateNumber() : std::min(r[1].AsDateTime().DateNumber(), fim.DateNumber());
        for (int d = de; d <= ate; ++d)
            suspenso[size_t(d - ini.DateNumber())] = true;
    }
    return Currency::FromUnits(std::count(suspenso.begin(), suspenso.end(), true));
}

int TExportaHomologNet::DSRHomolognet() {
    TIntCalc *p = GetIntCalc();
    if (!p || Eof())
        return 0;
    const TDateTime rescisao = FDaoRescisao->GetDATARESCISAO();
    TDateTime ini = PrimeiroDiaMes(FReferenciaCalc), fim = UltimoDiaMes(FReferenciaCalc);
    if (!rescisao.IsNull() && rescisao < fim)
        fim = rescisao;
    if (const TDateTime adm = GetDATAADMCOL(); !adm.IsNull() && adm > ini)
        ini = adm;
    int dias = 0;
    // A holiday on a Sunday is one rest, not two.
    for (TDateTime dia = ini; dia <= fim; dia = dia + 1)
        if (GetDiaDaSemana(dia) == 1 || p->IsFeriado(dia, FEmpresa, GetCodSindicato()))
            ++dias;
    return dias;
}

// --- the document's blocks -----------------------------------------------------------------------------------

int TExportaHomologNet::GetDadosIniciais() { return FDaoRescisao->GetDESCANSOINDENIZADO_Bool() ? 1 : 2; }

void TExportaHomologNet::VerificaMeses(int prMeses, int prRange, int &prQtd, int &prMaiores) {
    prQtd = prMeses == 0 ? 12 : prMeses;
    prMaiores = prRange != 0 ? prRange : prQtd;
}

TDadosFormaCalculo TExportaHomologNet::GetDadosFormaCalculo() {
    TDadosFormaCalculo f{};
    f.FNRDuracaoAvisoPrevio =
        FDaoRescisao->FN("BDDIASINDENIZADOS").AsInteger() + FDaoRescisao->FN("BDDIASTRABALHADOS").AsInteger();
    if (f.FNRDuracaoAvisoPrevio < 30 && FInconsistencia)
        FInconsistencia->Add_Erro(
            "Duração do aviso prévio trabalhado/indenizado é menor que 30 dias. Empresa: " + S(FEmpresa) + " - " +
            FDaoEmpresa->FN("bdNOMEMP").AsString() + ". Colaborador: " + S(FColaborador) + " - " +
            FDaoColaborador->FN("bdNOMCOL").AsString());
    f.FTPCalculoMediasVariaveisFerias = f.FTPCalculoMediasVariaveisDecimoTerceiro =
        f.FTPCalculoMediasVariaveisAvisoPrevio = 1;
    std::unique_ptr<TQRHF_EMP_TMEDIASPAGASMGR> medias(TQRHF_EMP_TMEDIASPAGASMGR::CreateMgr(nullptr, false));
    medias->select_HomologNet(FEmpresa, FColaborador);
    bool ferias = false, decimo = false, aviso = false;
    auto padrao = [](int v) { return v == 0 || v == 12; };
    for (medias->First(); !medias->Eof(); medias->Next()) {
        const int tipo = medias->FN("bdtipoims").AsInteger(), m = medias->FN("bdmesesims").AsInteger(),
                  r = medias->FN("bdrangeims").AsInteger(), fer = medias->FN("bdmedferims").AsInteger();
        const bool mesesPadrao = padrao(m) && padrao(r);
        if (tipo == 0 && !ferias && !(mesesPadrao && fer == 1)) {
            ferias = true;
            f.FTPCalculoMediasVariaveisFerias = 2;
            f.FTPFerias = fer + 1;
            VerificaMeses(m, r, f.FNRFeriasUltimosMesesQuantidade, f.FNRFeriasUltimosMesesMaiores);
        } else if (tipo == 1 && !decimo && !(mesesPadrao && fer <= 0)) {
            decimo = true;
            f.FTPCalculoMediasVariaveisDecimoTerceiro = 2;
            f.FTPDecimoTerceiro = fer > 0 ? 1 : 2;
            VerificaMeses(m, r, f.FNRDecimoTerceiroUltimosMesesQuantidade, f.FNRDecimoTerceiroUltimosMesesMaiores);
        } else if (tipo == 3 && !aviso && !mesesPadrao) {
            aviso = true;
            f.FTPCalculoMediasVariaveisAvisoPrevio = 2;
            VerificaMeses(m, r, f.FNRAvisoPrevioUltimosMesesQuantidade, f.FNRAvisoPrevioUltimosMesesMaiores);
        }
    }
    return f;
}

TDadosEmpregador TExportaHomologNet::GetDadosEmpregador() {
    TDadosEmpregador e;
    if (FDaoEmpresa->Eof())
        throw EDadosInvalidos("A empresa " + S(FEmpresa) + " não está cadastrada.");
    const std::string reduzido = Trim(FDaoEmpresa->FN("bdnomreduzemp").AsString());
    e.FNORazaoSocial = reduzido.empty() ? FDaoEmpresa->FN("bdnomemp").AsString() : reduzido;
    const std::string cnpj = FDaoEmpresa->FN("bdcnpjemp").AsString();
    e.FNRCnpjCei = Digitos(cnpj);
    e.FTPInscricao = e.FNRCnpjCei.size() < 14 ? "2" : "1";
    FDadosGravar.FTIPInsc = e.FNRCnpjCei.size() < 14 ? 2 : 1;
    FDadosGravar.FCNPJ = cnpj;
    e.FNRCnpjEspCees = Digitos(FDaoEmpresa->FN("bdcnpjsinpat").AsString());
    e.FNRCodigoSindicalEspCees = FDaoEmpresa->FN("bdCALCCODBARRASINPAT").AsString();
    e.FCnae = FDaoEmpresa->FN("bdcodcnae").AsString();
    e.FNRCep = Digitos(FDaoEmpresa->FN("bdcepemp").AsString());
    e.FEDLogradouro = FDaoEmpresa->FN("bdlogremp").AsString() + " " + FDaoEmpresa->FN("bdendemp").AsString();
    e.FNREndereco = FDaoEmpresa->FN("bdnumemp").AsString();
    e.FDSComplemento = FDaoEmpresa->FN("bdcomplemp").AsString();
    e.FNOBairro = FDaoEmpresa->FN("bdbaiemp").AsString();
    e.FNOMunicipio = FDaoEmpresa->FN("bdnomcid").AsString();
    e.FSGUF = FDaoEmpresa->FN("bdsiglauf").AsString();
    return e;
}

TDadosEmpregado TExportaHomologNet::GetDadosEmpregado() {
    TDadosEmpregado c;
    TSQLMGR &d = *FDaoColaborador;
    if (d.Eof())
        throw EDadosInvalidos("O colaborador " + S(FColaborador) + " da empresa " + S(FEmpresa) +
                              " não está cadastrado.");
    c.FNRPisPasep = Digitos(d.FN("bdpiscol").AsString());
    const std::string cpf = d.FN("bdcpfcol").AsString();
    c.FNRCpf = Digitos(cpf);
    c.FNOEmpregado = d.FN("bdnomcol").AsString();
    c.FDTNascimento = Data(d.FN("bddatanasccol").AsDateTime());
    c.FNOMae = d.FN("bdnommaecol").AsString();
    c.FNRCep = Digitos(d.FN("bdcepcol").AsString());
    c.FEDLogradouro = d.FN("bdlogrcol").AsString() + " " + d.FN("bdendcol").AsString();
    c.FNREndereco = d.FN("bdnumcol").AsString();
    c.FDSComplemento = d.FN("bdcomplcol").AsString();
    c.FNOBairro = d.FN("bdbaicol").AsString();
    c.FNOMunicipio = d.FN("bdnomcid").AsString();
    c.FSGUF = d.FN("bdsiglauf").AsString();
    const std::string ctps = d.FN("bdctpscol").AsString();
    const std::string serie = d.FN("bdseriectpscol").AsString() + d.FN("bddseriectpscol").AsString();
    if (!Digitos(ctps).empty() || !Digitos(serie).empty()) {
        c.FNRCtps = ctps;
        c.FNRSerieCTPS = serie;
        c.FSGUfCtps = d.FN("bdsiglauf").AsString();
    } else {
        // The digital work card is the CPF: its first seven digits and the four after them (the digits:
        // a CPF kept with its punctuation would put the dots in the card's number).
        const std::string digitos = c.FNRCpf;
        c.FNRCtps = digitos.substr(0, 7);
        c.FNRSerieCTPS = digitos.size() > 7 ? digitos.substr(7, 4) : "";
        auto valida = [](const std::string &prUF) { return !prUF.empty() && prUF != "ZF" && prUF != "EX"; };
        const std::string ufEmp = Trim(d.FN("BDUFEMP").AsString()), ufMat = Trim(d.FN("BDUFMAT").AsString());
        c.FSGUfCtps = valida(ufEmp) ? ufEmp : valida(ufMat) ? ufMat : "";
    }
    return c;
}

TDadosContrato TExportaHomologNet::GetDadosContrato() {
    TDadosContrato k{};
    TSQLMGR &d = *FDaoColaborador;
    TRescisaoMGR &r = *FDaoRescisao;
    k.FNRCbo = d.FN("bdcodcbo").AsString();
    const int vinculo = d.FN("BDVINCEMPCOL").AsInteger();
    if (vinculo == 2 || vinculo == 3 || vinculo == 12 || vinculo == 13) {
        k.FNRCnpjEslCees = k.FNRCodicoSindicalEslCees = "";
    } else if (!Digitos(d.FN("bdcalccodbartrab").AsString()).empty()) {
        k.FNRCnpjEslCees = Digitos(d.FN("bdcnpjsintrab").AsString());
        k.FNRCodicoSindicalEslCees = Digitos(d.FN("bdcalccodbartrab").AsString());
    } else {
        // Without the union's own data, the union entity HomologNet takes for a category without one.
        k.FNRCnpjEslCees = Digitos("37.115.367/0035-00");
        k.FNRCodicoSindicalEslCees = Digitos("999.000.000.00000-3");
    }
    // The union's base date, kept as a number: its last two digits go before its first two (none: empty).
    if (!d.FN("bddatbasest").IsNull()) {
        const std::string base = Zeros(d.FN("bddatbasest").AsInteger(), 4);
        k.FDTBaseCategoriaProfissional = base.substr(2, 2) + base.substr(0, 2);
    }
    k.FDTAdmissao = Data(d.FN("bddataadmcol").AsDateTime());
    k.FNRTrabalhoSemanal =
        d.FN("bdhorassemanaiscol").IsNull() ? "" : d.FN("bdhorassemanaiscol").AsCurrency().ToString(0);
    const TDateTime rescisao = r.GetDATARESCISAO();
    const bool comAviso = FDaoPrepResc->SearchPRes(r.GetCODPRES()) && FDaoPrepResc->GetAVPREPRES();
    k.FDTAvisoPrevio =
        Data(comAviso && !r.FN("BDDATANOTIF").AsDateTime().IsNull() ? r.FN("BDDATANOTIF").AsDateTime() : rescisao);
    k.FDTAfastamento = Data(rescisao);
    const std::string causa = Trim(r.FN("bdsiglahnet").AsString());
    k.FTPCausaAfastamento = causa;
    const TDateTime fim1 = d.FN("bddatafimprazo1col").AsDateTime(), fim2 = d.FN("bddatafimprazo2col").AsDateTime();
    TDateTime termino;
    if (fim1.IsNull() && fim2.IsNull()) {
        k.FTPContratoTrabalho = "1";
    } else {
        termino = fim2.IsNull() ? fim1 : fim2;
        k.FTPContratoTrabalho = rescisao > termino ? "1" : S(d.FN("bdcodtipocontrato").AsInteger());
    }
    k.FTPComprovacaoEmpregoDuranteAvisoPrevio =
        causa == "SJ2" || causa == "RA2" ? (r.GetNOVOEMPRESC_Bool() ? "1" : "2") : "0";
    k.FTPEmpregadoDispensadoAvisoPrevio =
        causa == "SJ1" || causa == "RA1" ? (r.GetDISPAVPREVRESC_Bool() ? "1" : "2") : "0";
    k.FPCPensaoAlimenticiaTRCT = r.GetPERTRCTRESC();
    k.FPCPensaoAlimenticiaFGTS = r.GetPERFGTSRESC();
    k.FTPCategoriaTrabalhador = d.FN("BDCATEGORIACOL").AsString();
    if (k.FTPContratoTrabalho == "2" || k.FTPContratoTrabalho == "3")
        k.FDTTerminoContratoPrazoDeterminado = Data(termino);
    k.FDTQuitacaoRescisao = Data(r.GetDATAPAGRESCISAO());
    int depIR = 0, depSF = 0, depSaude = 0;
    if (TIntCalc *p = GetIntCalc())
        p->NroDep(depIR, depSF, depSaude, FReferenciaCalc);
    k.FNRDependentesIR = S(depIR);
    k.FNRDependentesSalarioFamilia = S(depSF);
    k.FTPContratoTempoParcial = tabela::TextoParaBool(d.FN("BDREGIMEPARCIALCOL").AsString()) ? "1" : "2";
    k.FTPTrabalhador = vinculo == 12 || vinculo == 13 ? "2" : "1";
    return k;
}

void TExportaHomologNet::ExportaPeriodosFerias() {
    TPeriodoAquisitivo periodos;
    periodos.Select_Colaboradores_Rescisao("BDCODEMP = " + S(FEmpresa), "BDCODCOL = " + S(FColaborador),
                                           FReferenciaCalc, this);
    const TListPerAqui *lista =
        periodos.GetListaPerAquisHomologNet(FEmpresa, FColaborador, FDaoRescisao->GetDATARESCISAO());
    for (int i = 0; i < lista->Count(); ++i) {
        const TPerAqui &p = lista->GetPerAquis(i);
        // "FeriasQuitadas" and "QtdFaltas" of the period.
        const std::string quitadas = p.FDiasDireitoFerPeriodo > Currency() ? "2" : "1";
        FTRCT->AddPeriodoAquisitivo(Data(p.FPerAquiIni), Data(p.FPerAquiFim), quitadas, S(p.FFaltasPeriodo));
    }
}

void TExportaHomologNet::Exporta13() {
    FTRCT->AddDecimoTerceiro();
    TIntCalc *p = GetIntCalc();
    const int ano = FReferenciaCalc / 100;
    if (p) {
        const TDateTime ini = FDataIni, fim = FDataFim;
        for (int mes = ano * 100 + 1; mes <= FReferenciaCalc; mes = IncReferencia(mes)) {
            p->SetReferencia(mes);
            FDataIni = PrimeiroDiaMes(mes);
            FDataFim = UltimoDiaMes(mes);
            const Currency dias = p->DiasFaltasNJPeriodo() + DiasFalSuspPeriodo();
            FTRCT->AddFaltaInjustificada(mes, int(dias.ToDouble()));
        }
        FDataIni = ini;
        FDataFim = fim;
        p->SetReferencia(FReferenciaCalc);
    }
    const TDateTime admissao = GetDATAADMCOL();
    for (int a = admissao.IsNull() ? ano : admissao.Year(); a < ano; ++a)
        if (ano - a <= 5)
            FTRCT->AddDecimoTerceiro(a, 1, 0);
}

void TExportaHomologNet::ExportaSituacao() {
    const TDateTime rescisao = FDaoRescisao->GetDATARESCISAO();
    // Situations from the first day of the month 85 months before the termination on.
    const TDateTime limite = PrimeiroDiaMes(IncReferencia(rescisao.Referencia(), -85));
    std::unique_ptr<TSitColMGR> dao(TSitColMGR::CreateMgr(nullptr, false));
    TSitColMGR &sit = *dao;
    sit.SelectSitRef("BDCODEMP = " + S(FEmpresa), "BDCODCOL = " + S(FColaborador), limite, rescisao);
    for (sit.First(); !sit.Eof(); sit.Next()) {
        const TDateTime inicio = sit.FN("BDDATAINISIT").AsDateTime();
        if (inicio < limite)
            continue;
        auto codigo = [](std::string c) {
            c = UpperCase(Trim(c));
            return c == "Z5" ? std::string("Z7") : c;
        };
        FTRCT->AddMovimentacao(codigo(sit.FN("BDCODSEFENT").AsString()), Data(inicio));
        const TDateTime fim = sit.FN("BDDATAFIMSIT").AsDateTime();
        // An open leave has no return yet.
        if (!fim.IsNull())
            FTRCT->AddMovimentacao(codigo(sit.FN("BDCODSEFSAI").AsString()), Data(fim + 1));
    }
}

} // namespace folha
