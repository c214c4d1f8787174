#include "reports/uApuracao_Consulta_Anual_Configuravel_MGR.h"

#include "engine/uCalculo.h"
#include "engine/uIntCalc_AnualConf.h"
#include "foundation/uFichaRaisMGR.h"
#include "payroll/thirteenth/u13SalarioDBMGR.h"
#include "payroll/thirteenth/uAd13SalarioDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/ombrel/uRHCOLAB_CONTR.h"
#include "platform/ombrel/uVerbasCalc.h"

#include <chrono>

namespace folha {

namespace {

std::string S(int n) { return std::to_string(n); }

int ProximoMes(int ref) { return ref % 100 == 12 ? (ref / 100 + 1) * 100 + 1 : ref + 1; }

TDateTime UltimoDia(int ref) { return TDateTime::EncodeDate(ref / 100, ref % 100, DaysInMonth(ref / 100, ref % 100)); }

std::string DataIso(TDateTime d) { return "'" + FormatDateTime("yyyy-mm-dd", d) + "'"; }

const char *const kPalavras[] = {"PROVENTOS", "DESCONTOS", "PROVENTOS_INF", "DESCONTOS_INF", "LIQUIDO", "BASESCALCULO"};

} // namespace

std::string PalavraChaveConsulta(const std::string &prFormula) {
    const std::string f = UpperCase(Trim(prFormula));
    for (const char *p : kPalavras)
        if (f == p)
            return f;
    return "";
}

int TOrdemAux::getOrdem(const std::string &prDescricao) {
    const std::string d = UpperCase(prDescricao);
    auto it = wListaOrdem.find(d);
    if (it != wListaOrdem.end())
        return it->second;
    wListaOrdem[d] = ++wMaxOrdem;
    return wMaxOrdem;
}

TApuracao_Consulta_Anual_Configuravel_MGR::~TApuracao_Consulta_Anual_Configuravel_MGR() {
    delete FDAOConsProvDesc;
    delete FDAOBasesCalc;
    delete FDAOVerbasMes;
}

bool TApuracao_Consulta_Anual_Configuravel_MGR::Inicializa() {
    TDAOFactory::Inicializa();
    FListaOrdemAux.clear();
    FRefInicial = FRefFinal = FTipoFolha = 0;
    FTotalizador = 1;
    FRefAtu = 0;
    FDataIni = FDataFim = TDateTime();
    delete FDAOConsProvDesc;
    delete FDAOBasesCalc;
    FDAOConsProvDesc = FDAOBasesCalc = nullptr;
    FSqlProvDesc.clear();
    FSqlBases.clear();
    return true;
}

void TApuracao_Consulta_Anual_Configuravel_MGR::SetCriaParser() {
    delete FParser;
    FDAOFormulas = nullptr;
    FParser = new TIntCalc_AnualConf(nullptr);
}

TIntCalc_AnualConf &TApuracao_Consulta_Anual_Configuravel_MGR::Parser() {
    if (!FParser)
        SetCriaParser();
    return static_cast<TIntCalc_AnualConf &>(*FParser);
}

std::vector<TCampoConsulta> TApuracao_Consulta_Anual_Configuravel_MGR::GetObjCarregaForm() {
    std::vector<TCampoConsulta> campos = TApuracao_Consulta_Configuravel_Padrao_MGR::GetObjCarregaForm();
    campos.push_back({"ref_inicial", S(FRefInicial)});
    campos.push_back({"ref_final", S(FRefFinal)});
    campos.push_back({"tipo_folha", S(FTipoFolha)});
    campos.push_back({"totalizador", S(FTotalizador)});
    campos.push_back({"consulta", TableName()});
    return campos;
}

void TApuracao_Consulta_Anual_Configuravel_MGR::SetCarregaFormulasCompletaCalculo() {
    TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulasCompletaCalculo();
    Parser().SetCampoFormulaConfig(FCampoFormula, FCampoSequencial, FCampoQuadro, FTabelaQuadro, false);
}

void TApuracao_Consulta_Anual_Configuravel_MGR::SetNomeCampoTabela() {
    FCampoFormula = "BDFORMULA";
    FCampoSequencial = "BDORDEM";
    SetCampoConfiguracao("BDCODPLACONSCONF");
    SetCampoQuadro("BDCODQPLACONSCONF");
    FTabelaFormula = "TCONFCONSFORM";
    SetTabelaQuadro("TPLANOCONSCONF_Q");
}

void TApuracao_Consulta_Anual_Configuravel_MGR::SetCarregaFormulas() {
    if (FTabelaFormula.empty())
        SetNomeCampoTabela();
    FSQL = " SELECT * FROM " + FTabelaFormula + " where BDCODSIS = " + S(TPublicas::GetSistema()) +
           " AND BDCODPLACONSCONF  = " + S(FPlanoConfiguracao);
    if (FQuadro > 0)
        FSQL += " AND BDCODQPLACONSCONF  = " + S(FQuadro);
    FSQL += " ORDER BY BDORDEM";
    FDAOFormulas = &Parser().DAOFormulas();
    FDAOFormulas->CommandText(FSQL);
    TApuracao_Consulta_Configuravel_Padrao_MGR::SetCarregaFormulas();
    FQtdColunas = FDAOFormulas->RecordCount();
    SetCarregaFormulasCompletaCalculo();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::ConfereFormulas() {
    if (FQtdColunas == 0)
        throw EDadosInvalidos("O plano " + S(FPlanoConfiguracao) +
                              " da consulta anual não tem linhas (defina-o com --define --arquivo PLANO.csv --sim)");
    for (FDAOFormulas->First(); !FDAOFormulas->Eof(); FDAOFormulas->Next()) {
        const std::string formula = FDAOFormulas->FN(FCampoFormula).AsString();
        if (!PalavraChaveConsulta(formula).empty())
            continue;
        try {
            TIntCalc_AnualConf::ConfereFormula(formula);
        } catch (const std::exception &e) {
            throw EDadosInvalidos("Linha " + S(FDAOFormulas->FN("BDORDEM").AsInteger()) + " do plano " +
                                  S(FPlanoConfiguracao) + ": " + e.what());
        }
    }
}

std::string TApuracao_Consulta_Anual_Configuravel_MGR::LimpaTabela() const {
    std::string sql = "delete from QRHF_REL_CONS_ANUAL_CONF where ";
    if (!FEmpresa.empty())
        sql += "(" + CondicaoDosCodigos(FEmpresa, "BDCODEMP") + ") and ";
    sql += "BDCODPLACONSCONF = " + S(FPlanoConfiguracao) + " and bdref between " + S(FRefInicial) + " and " +
           S(FRefFinal) + " and (BDTIPOFOLHA = " + S(FTipoFolha) + ") and (BDTOTALIZADOR = " + S(FTotalizador) + ")";
    if (FQuadro > 0)
        sql += " and (BDCODQPLACONSCONF = " + S(FQuadro) + ")";
    // A run for one employee replaces only that employee's rows.
    if (FColaborador > 0)
        sql += " and (BDCODCOL = " + S(FColaborador) + ")";
    return sql;
}

int TApuracao_Consulta_Anual_Configuravel_MGR::getOrdemAux(int prEmp, int prCol, int prOrdem, int prCla,
                                                           const std::string &prDescricao) {
    const std::string chave = S(prEmp) + "." + S(prCol) + "." + S(prOrdem) + "." + S(prCla);
    return FListaOrdemAux[chave].getOrdem(prDescricao);
}

void TApuracao_Consulta_Anual_Configuravel_MGR::GravaResult() {
    GravarReg(FEmpAtu, FColAtu, FRefAtu, FNumCampo, FNumCampoAux, FTipoFolha, FTotalizador, FClaAtu, *FDAOFormulas,
              FValCampo, FDescricao);
}

void TApuracao_Consulta_Anual_Configuravel_MGR::Execute(TComponent *prOwner) {
    FListaOrdemAux.clear();
    FOwner = prOwner;
    wMr = 7;
    if (FRefInicial <= 0 || FRefFinal < FRefInicial)
        throw EDadosInvalidos("Período inválido da consulta anual: " + S(FRefInicial) + " a " + S(FRefFinal));
    // The status frame and the interpreter go at the end of the run, also when it fails.
    struct Finaliza {
        TApuracao_Consulta_Anual_Configuravel_MGR &c;
        ~Finaliza() {
            c.FDaoColaboradores.reset();
            c.FDAOFormulas = nullptr;
            c.SetFinalizaBarra();
        }
    } finaliza{*this};
    CriaStatusProgresso(FTotalizador == 1 ? 7 : 5, "Calculando fórmulas, aguarde...");
    FDaoColaboradores.reset(TSQLMGR::CreateMgr(nullptr));
    SetNomeCampoTabela();
    SetCriaParser();
    std::vector<int> empresas = FEmpresa;
    if (empresas.empty()) {
        TSQLMGR::Emprestimo q;
        q->CommandText("select BDCODEMP from TEMPRESAS order by BDCODEMP");
        for (q->First(); !q->Eof(); q->Next())
            empresas.push_back(q->Fields(0).AsInteger());
    }
    FWhereEmp = CondicaoDosCodigos(empresas, "bdcodemp");
    {
        TSQLMGR::Emprestimo q;
        q->CommandText("select bdcodplapadrao from VW_EMPRESAS_REF_ATUAL" +
                       (FWhereEmp.empty() ? std::string() : " where " + FWhereEmp));
        Parser().SetPlanoContasPadrao(q->IsEmpty() || q->Fields(0).IsNull() ? 0 : q->Fields(0).AsInteger());
    }
    FDataIni = TDateTime::EncodeDate(FRefInicial / 100, FRefInicial % 100, 1);
    FDataFim = UltimoDia(FRefFinal);
    // The result rows: opened empty, appended by GravaResult, gathered by CompletaGravacao and written at
    // the end with the deletion.
    PreparaVazia("select first 0 * from QRHF_REL_CONS_ANUAL_CONF");
    FGravacao = TListaScript();
    const std::string classe = CondicaoCodigos(FCodCla, "BDCODCLA", "");
    FStatusProgresso->SetMaximoPrincipal(int(empresas.size()));
    int n = 0;
    for (int emp : empresas) {
        // A run cancelled stops before the next company; the companies evaluated are written.
        if (FStatusProgresso->Cancelado())
            break;
        FEmpAtu = FCodMatriz = emp;
        FStatusProgresso->SetPosicaoPrincipal(++n);
        FStatusProgresso->SetLabelPrincipal("Empresa: " + S(emp) + " (" + S(n) + " de " + S(int(empresas.size())) +
                                            ")");
        SetCarregaFormulas();
        for (int ref = FRefInicial; ref <= FRefFinal; ref = ProximoMes(ref)) {
            FRefAtu = ref;
            Progresso(" Referência: " + MesAnoTexto(ref));
            AvaliaMembros(emp, ref, classe, true);
            // The self-employed workers, on the normal payroll's kind only (their services are its month's).
            if (FTipoFolha == 0)
                AvaliaMembros(emp, ref, classe, false);
        }
    }
    // The earlier rows of the selection and the new ones, in one transaction: whole or absent.
    CompletaGravacao();
    TListaScript script;
    script.Add(LimpaTabela());
    script.AddAll(std::move(FGravacao));
    FGravacao = TListaScript();
    const std::string erro = Executa_Script(std::move(script));
    if (!erro.empty())
        throw EDadosInvalidos("A consulta anual não foi gravada: " + erro);
}

void TApuracao_Consulta_Anual_Configuravel_MGR::AvaliaMembros(int emp, int ref, const std::string &classe,
                                                              bool prColCon) {
    FColCon = prColCon;
    // A run for one employee evaluates no self-employed worker.
    if (!prColCon && FColaborador > 0)
        return;
    if (!FDaoColaboradores)
        FDaoColaboradores.reset(TSQLMGR::CreateMgr(nullptr));
    TSQLMGR *colaboradores = FDaoColaboradores.get();
    colaboradores->SetCompentencia(ref);
    // The month's self-employed workers: those with a service of the company in it.
    const std::string autonomos =
        " select distinct colcon.BDCODCOL, colcon.BDCODCLA  from VW_QRH_BASE_TTERC_VINC COLCON  inner join "
        "QRH_BASE_TSERVTERC X on (X.BDCODTER = COLCON.BDCODCOL)  where x.BDCODEMP = " +
        S(emp) + " and X.BDREFSERV = " + S(ref) +
        (classe.empty() ? "" : " and " + CondicaoCodigos(FCodCla, "BDCODCLA", "colcon")) + " order by BDCODCOL ";
    if (FTotalizador == 1) {
        colaboradores->CommandText(
            prColCon ? "select v.BDCODCOL, v.BDCODCLA from VW_QRH_EMP_TCOLCON_VINC v  left outer join "
                       "qrh_emp_tcolcon col on (col.bdcodemp = v.bdcodemp and col.bdcodcol = v.bdcodcol)  where "
                       "v.BDCODEMP = " +
                           S(emp) + " and col.bddataadmcol <= " + DataIso(UltimoDia(ref)) +
                           (classe.empty() ? "" : " and " + CondicaoCodigos(FCodCla, "BDCODCLA", "v")) +
                           (FColaborador > 0 ? " and v.BDCODCOL = " + S(FColaborador) : "") + " order by BDCODCOL "
                     : autonomos);
    } else {
        colaboradores->CommandText(std::string("select first 1 0 as BDCODCOL, 0 as BDCODCLA from ") +
                                   (prColCon ? "VW_QRH_EMP_TCOLCON_VINC" : "VW_QRH_BASE_TTERC_VINC"));
        // The members whose formulas add up to the company's total.
        FMembros.clear();
        TSQLMGR::Emprestimo m;
        m->CommandText(prColCon ? " select BDCODCOL, BDCODCLA from VW_QRH_EMP_TCOLCON_VINC where BDCODEMP = " + S(emp) +
                                      (classe.empty() ? "" : " and " + classe) + " order by BDCODCOL "
                                : autonomos);
        for (m->First(); !m->Eof(); m->Next())
            FMembros.emplace_back(m->Fields(0).AsInteger(), m->Fields(1).IsNull() ? 0 : m->Fields(1).AsInteger());
    }
    if (colaboradores->IsEmpty())
        return;
    std::unique_ptr<TIntCalc_AnualConf> parser(new TIntCalc_AnualConf(nullptr));
    FParserRHCol = parser.get();
    struct Libera {
        TApuracao_Consulta_Anual_Configuravel_MGR &c;
        ~Libera() {
            c.DestroiDAOs();
            // The interpreter of the lines lets go of the month before the month's contracts go.
            if (c.FParser)
                c.Parser().LiberaDadosAssumidos();
            c.FParserRHCol = nullptr;
        }
    } libera{*this};
    parser->SetCodCol(FTotalizador == 1 && prColCon ? FColaborador : 0);
    FExecutouParser = parser->Executar(prColCon, emp, ref, TDateTime::EncodeDate(ref / 100, ref % 100, 1),
                                       UltimoDia(ref), static_cast<int>(FPerApu), FWhereEmp, classe);
    CriaDAOs();
    const int total = colaboradores->RecordCount();
    int i = 0;
    auto ultimo = std::chrono::steady_clock::now() - std::chrono::seconds(2);
    for (colaboradores->First(); !colaboradores->Eof(); colaboradores->Next()) {
        ++i;
        FColAtu = colaboradores->Fields(0).AsInteger();
        FClaAtu = colaboradores->Fields(1).IsNull() ? 0 : colaboradores->Fields(1).AsInteger();
        if (FTotalizador == 1 && std::chrono::steady_clock::now() - ultimo >= std::chrono::seconds(1)) {
            ultimo = std::chrono::steady_clock::now();
            Progresso("Colaborador: " + S(i) + " de " + S(total));
        }
        Calcular();
        CompletaCalculo();
    }
    FColCon = true;
}

void TApuracao_Consulta_Anual_Configuravel_MGR::CriaDAOs() {
    const std::string emp = "BDCODEMP = " + S(FEmpAtu);
    const int ano = FRefAtu / 100;
    FDAO13Salario.reset(T13SalarioMGR::CreateMgr(nullptr));
    FDAO13Salario->SelectCalculo_Ano_Resc(emp, "", FRefAtu % 100, ano, TTipoRescisaoCalculo::trcNormal);
    FDAOAd13Salario.reset(TAd13SalarioMGR::CreateMgr(nullptr));
    FDAOAd13Salario->SelectCalculo_Ano_Resc(emp, "", 0, ano);
    FDAOAd13FichaRais.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    FDAOAd13FichaRais->Select_CalculoAdiantamento13AnoFicha(emp, "", ano, FRefAtu);
    FDAO13FichaRais.reset(TFichaRaisMGR::CreateMgr(nullptr, false));
    FDAO13FichaRais->Select_Calculo13AnoFicha(emp, "", ano, FRefAtu);
    // The interpreter of the lines lends them to the month's contracts when it takes them over.
    TIntCalc_AnualConf &p = Parser();
    p._FDAO13Salario = FDAO13Salario.get();
    p._FDAOAd13Salario = FDAOAd13Salario.get();
    p._FDAOAd13FichaRais = FDAOAd13FichaRais.get();
    p._FDAO13FichaRais = FDAO13FichaRais.get();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::DestroiDAOs() {
    if (auto *c = FParserRHCol ? dynamic_cast<TCalculo *>(&FParserRHCol->Contratos()) : nullptr)
        c->FDAO13Salario = c->FDAOAd13Salario = c->FDAOAd13FichaRais = c->FDAO13FichaRais = nullptr;
    if (FParser) {
        TIntCalc_AnualConf &p = Parser();
        p._FDAO13Salario = p._FDAOAd13Salario = p._FDAOAd13FichaRais = p._FDAO13FichaRais = nullptr;
    }
    FDAO13Salario.reset();
    FDAOAd13Salario.reset();
    FDAOAd13FichaRais.reset();
    FDAO13FichaRais.reset();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::MontaVerbas(int prCol, TVerbasCalc &prVerbas) {
    if (!FColCon)
        return; // the stored items are the employees' payrolls
    // The stored items of the payroll kind of the whole company's month, read once and found by key.
    const std::string emp = S(FEmpAtu), ref = S(FRefAtu), cond = QuotedStr("colcon.bdcodemp = " + emp);
    const std::string porMes = " where BDCODEMP = " + emp + " and ";
    std::string fonte;
    switch (FTipoFolha) {
    case 0:
        fonte = "select BDCODCOL, BDCODVER, BDVALVFN V, BDREFVFN R, BDREFAUXVFN A from QRHF_SP_TVERBAFN(" + cond +
                ", null, " + ref + ", " + ref + ", 1)";
        break;
    case 1:
        fonte = "select BDCODCOL, BDCODVER, BDVALVRFE V, BDREFVRFE R, BDREFAUXVRFE A from QRHF_EMP_TVERBARFE" + porMes +
                "BDREFFE = " + ref;
        break;
    case 2:
        fonte = "select BDCODCOL, BDCODVER, BDVALVA13 V, BDREFVA13 R, BDREFAUXVA13 A from QRHF_EMP_TVERBAA13" + porMes +
                "BDREFA13 = " + ref;
        break;
    case 3:
        fonte = "select BDCODCOL, BDCODVER, BDVALV13 V, BDREFV13 R, BDREFAUXV13 A from QRHF_EMP_TVERBA13" + porMes +
                "BDREF13 = " + ref;
        break;
    case 4:
        fonte = "select BDCODCOL, BDCODVER, BDVALVC13 V, BDREFVC13 R, BDREFAUXVC13 A from QRHF_EMP_TVERBAC13" + porMes +
                "BDREFC13 = " + ref;
        break;
    case 5:
        fonte = "select BDCODCOL, BDCODVER, BDVALVAD V, BDREFVAD R, BDREFAUXVAD A from QRHF_EMP_TVERBAAD" + porMes +
                "extract(year from BDDATAAD) * 100 + extract(month from BDDATAAD) = " + ref;
        break;
    case 6:
        fonte = "select BDCODCOL, BDCODVER, BDVALVFC V, BDREFVFC R, BDREFAUXVFC A from QRHF_SP_TVERBAFC(" + cond +
                ", null, " + ref + ", " + ref + ", null, null, 1)";
        break;
    case 7:
        fonte = "select BDCODCOL, BDCODVER, BDVALVFA V, BDREFVFA R, BDREFAUXVFA A from QRHF_EMP_TVERBAFA" + porMes +
                "extract(year from BDDATAFA) * 100 + extract(month from BDDATAFA) = " + ref;
        break;
    default:
        return; // no items
    }
    const std::string sql = "select BDCODCOL, BDCODVER, sum(coalesce(V, 0)) V, sum(coalesce(R, 0)) R, "
                            "sum(coalesce(A, 0)) A from (" +
                            fonte + ") group by BDCODCOL, BDCODVER";
    if (!FDAOVerbasMes)
        FDAOVerbasMes = TSQLMGR::CreateMgr(nullptr);
    if (sql != FSqlVerbasMes) {
        FDAOVerbasMes->CommandText(sql);
        FDAOVerbasMes->SetIndexFieldNames("BDCODCOL;BDCODVER");
        FSqlVerbasMes = sql;
    }
    TSQLMGR &d = *FDAOVerbasMes;
    if (d.IsEmpty() || !d.SearchKey("BDCODCOL", {Variant(prCol)}))
        return;
    for (; !d.Eof() && d.FN("BDCODCOL").AsInteger() == prCol; d.Next()) {
        const Currency v = d.FN("V").AsCurrency(), r = d.FN("R").AsCurrency(), a = d.FN("A").AsCurrency();
        TVerbaCalc *item = prVerbas.AddVerba(d.FN("BDCODVER").AsInteger(), r, v, r, v, a, TOrVerba{}, "");
        // Held at the stored value: no formula of the register runs over it.
        item->wIgFormRefAux = item->wIgFormRef = item->wIgFormVal = true;
        item->wRefAuxiliarCalculada = item->wReferenciaCalculada = item->wValorCalculado = true;
    }
}

bool TApuracao_Consulta_Anual_Configuravel_MGR::ExecutaParser(int prCol, const std::string &prFormula,
                                                              Currency &prValor) {
    prValor = Currency();
    TRHCOLAB_CONTR &c = FParserRHCol->Contratos();
    for (c.First(); !c.Eof(); c.Next())
        if (c.GetCODCOL() == prCol) {
            if (c.FVerbas) {
                c.FVerbas->Clear();
                MontaVerbas(prCol, *c.FVerbas);
            }
            // The interpreter of the lines evaluates on the month's contracts it takes over.
            TIntCalc_AnualConf &p = Parser();
            p.AssumeDadosDe(*FParserRHCol);
            const Variant v = p.Avalia(prFormula);
            prValor = v.IsNull() ? Currency() : v.AsCurrency();
            return true;
        }
    return false;
}

void TApuracao_Consulta_Anual_Configuravel_MGR::Calcular() {
    for (FDAOFormulas->First(); !FDAOFormulas->Eof(); FDAOFormulas->Next()) {
        const std::string formula = FDAOFormulas->FN(FCampoFormula).AsString();
        const std::string chave = PalavraChaveConsulta(formula);
        // The keyword lines read the stored payrolls, which are the employees': a self-employed worker has
        // none (an employee of his code would lend him his).
        if (!FColCon && !chave.empty())
            continue;
        if (chave == "PROVENTOS")
            ProventosDescontos(0);
        else if (chave == "DESCONTOS")
            ProventosDescontos(1);
        else if (chave == "PROVENTOS_INF")
            ProventosDescontos(2);
        else if (chave == "DESCONTOS_INF")
            ProventosDescontos(3);
        else if (chave == "LIQUIDO")
            Liquido();
        else if (chave == "BASESCALCULO")
            BasesCalculo();
        else {
            FNumCampo = FDAOFormulas->FN("BDORDEM").AsInteger();
            FNumCampoAux = 0;
            FDescricao = FDAOFormulas->FN("BDDESCRICAO").AsString();
            if (FColAtu >= 1) {
                if (ExecutaParser(FColAtu, formula, FValCampo))
                    GravaResult();
            } else {
                Currency soma, v;
                for (const auto &[col, cla] : FMembros)
                    if (ExecutaParser(col, formula, v))
                        soma += v;
                FValCampo = soma;
                GravaResult();
            }
        }
    }
}

void TApuracao_Consulta_Anual_Configuravel_MGR::pCarregaVerbasMes() {
    const std::string classe = CondicaoCodigos(FCodCla, "BDCODCLA", "vinc");
    const std::string sql = "select * from SP_QRH_PROVDESC_CONS_ANUAL_CONF(" +
                            QuotedStr("colcon.bdcodemp = " + S(FEmpAtu)) + ", null, " + S(FRefAtu) + ", " + S(FRefAtu) +
                            ", " + S(FTipoFolha) + ", " + S(FTotalizador) + ", 4, " +
                            (classe.empty() ? "null" : QuotedStr(classe)) + ")";
    if (!FDAOConsProvDesc)
        FDAOConsProvDesc = TSQLMGR::CreateMgr(nullptr);
    if (sql != FSqlProvDesc) {
        FDAOConsProvDesc->CommandText(sql);
        FDAOConsProvDesc->SetIndexFieldNames("BDCODCOL;BDDESCRICAO");
        FSqlProvDesc = sql;
    }
    FDAOConsProvDesc->First();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::ProventosDescontos(int prTipo) {
    static const char *const totais[] = {"Total proventos", "Total descontos", "Total informativas proventos",
                                         "Total informativas descontos"};
    pCarregaVerbasMes();
    TSQLMGR &d = *FDAOConsProvDesc;
    if (d.IsEmpty())
        return;
    const int ordem = FDAOFormulas->FN("BDORDEM").AsInteger();
    const std::string descLinha = FDAOFormulas->FN("BDDESCRICAO").AsString();
    Currency total;
    int linhas = 0;
    // The member's rows, found by key, come in description order (in company-total mode the result holds
    // the company's total under member 0).
    if (!d.SearchKey("BDCODCOL", {Variant(FColAtu)}))
        return;
    for (; !d.Eof() && d.FN("BDCODCOL").AsInteger() == FColAtu; d.Next()) {
        if (d.FN("BDTIPOCODVER").IsNull() || d.FN("BDTIPOCODVER").AsInteger() != prTipo)
            continue;
        FValCampo = d.FN("BDVALOR").AsCurrency();
        FNumCampo = ordem;
        FDescricao = d.FN("BDDESCRICAO").AsString();
        FNumCampoAux = getOrdemAux(FEmpAtu, FColAtu, ordem, FClaAtu, FDescricao);
        GravaResult();
        total += FValCampo;
        ++linhas;
    }
    if (linhas == 0)
        return;
    FNumCampo = ordem;
    FNumCampoAux = -1;
    FValCampo = Currency();
    FDescricao = descLinha;
    GravaResult();
    FNumCampoAux = 999999;
    FValCampo = total;
    FDescricao = totais[prTipo];
    GravaResult();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::Liquido() {
    pCarregaVerbasMes();
    TSQLMGR &d = *FDAOConsProvDesc;
    Currency liquido;
    bool achou = false;
    if (d.IsEmpty() || !d.SearchKey("BDCODCOL", {Variant(FColAtu)}))
        return;
    for (; !d.Eof() && d.FN("BDCODCOL").AsInteger() == FColAtu; d.Next()) {
        achou = true;
        if (d.FN("BDTIPOCODVER").IsNull())
            continue;
        const int tipo = d.FN("BDTIPOCODVER").AsInteger();
        if (tipo == 0)
            liquido += d.FN("BDVALOR").AsCurrency();
        else if (tipo == 1)
            liquido -= d.FN("BDVALOR").AsCurrency();
    }
    if (!achou)
        return;
    FValCampo = liquido;
    FNumCampo = FDAOFormulas->FN("BDORDEM").AsInteger();
    FNumCampoAux = 0;
    FDescricao = FDAOFormulas->FN("BDDESCRICAO").AsString();
    GravaResult();
}

void TApuracao_Consulta_Anual_Configuravel_MGR::BasesCalculo() {
    const std::string classe = CondicaoCodigos(FCodCla, "BDCODCLA", "vinc");
    const std::string sql = "select * from SP_QRH_BASES_CONS_ANUAL_CONF(" +
                            QuotedStr("colcon.bdcodemp = " + S(FEmpAtu)) + ", " + "''" + ", " + S(FRefAtu) + ", " +
                            S(FRefAtu) + ", " + S(FTipoFolha) + ", " + S(FTotalizador) + ", " +
                            (classe.empty() ? "''" : QuotedStr(classe)) + ")";
    if (!FDAOBasesCalc)
        FDAOBasesCalc = TSQLMGR::CreateMgr(nullptr);
    if (sql != FSqlBases) {
        FDAOBasesCalc->CommandText(sql);
        FSqlBases = sql;
    }
    TSQLMGR &d = *FDAOBasesCalc;
    bool cabecalho = false;
    const int ordem = FDAOFormulas->FN("BDORDEM").AsInteger();
    for (d.First(); !d.Eof(); d.Next()) {
        if (d.FN("BDCODCOL").AsInteger() != FColAtu)
            continue;
        if (!cabecalho) {
            FNumCampo = ordem;
            FNumCampoAux = -1;
            FValCampo = Currency();
            FDescricao = FDAOFormulas->FN("BDDESCRICAO").AsString();
            GravaResult();
            cabecalho = true;
        }
        FNumCampo = ordem;
        FNumCampoAux = d.FN("BDINDEX").AsInteger();
        FValCampo = d.FN("BDVALOR").AsCurrency();
        FDescricao = d.FN("BDDESCRICAO").AsString();
        GravaResult();
    }
}

// --- the table class's manager --------------------------------------------------------------------------

TQRHF_REL_CONS_ANUAL_CONFMGR *TQRHF_REL_CONS_ANUAL_CONFMGR::CreateMgr(TComponent *prOwner, bool prCad) {
    auto *m = Criar(prOwner, Modulos.Modulo(prCad));
    m->SetCodigoConfiguracao("BDCODPLACONSCONF");
    m->SetCodigoQuadro("BDCODQPLACONSCONF");
    return m;
}

void TQRHF_REL_CONS_ANUAL_CONFMGR::GravarReg(int prEmp, int prCol, int prRef, int prOrdem, int prOrdemAux,
                                             int prTipoFolha, int prTotalizador, int prCla, TDAOFactory &prFormulas,
                                             Currency prValor, const std::string &prDescricao) {
    Append();
    SetCODEMP(prEmp);
    SetCODCOL(prCol);
    SetREF(prRef);
    SetORDEM(prOrdem);
    SetORDEMAUX(prOrdemAux);
    SetDESCRICAO(prDescricao);
    SetCODPLACONSCONF(prFormulas.FN(FCodigoConfiguracao).AsInteger());
    SetCODQPLACONSCONF(prFormulas.FN(FCodigoQuadro).AsInteger());
    SetVALOR(prValor);
    SetTipoFolha(prTipoFolha);
    SetTotalizador(prTotalizador);
    SetCodCla(prCla);
    SetTIPOCOLAB(FColCon ? 0 : 1);
    Post();
}

void TQRHF_REL_CONS_ANUAL_CONFMGR::CompletaGravacao() {
    FGravacao.AddAll(std::move(*GetInsertListaScript()));
    PreparaVazia("select first 0 * from QRHF_REL_CONS_ANUAL_CONF");
}

int TQRHF_REL_CONS_ANUAL_CONFMGR::RetornaOrdemAux(int prEmp, int prCol, int prOrdem, int prCla,
                                                  const std::string &prDescricao) {
    TSQLMGR::Emprestimo q;
    q->CommandText("select BDORDEMAUX from QRHF_REL_CONS_ANUAL_CONF where BDCODEMP = " + S(prEmp) +
                       " and BDCODCOL = " + S(prCol) + " and       BDORDEM = " + S(prOrdem) +
                       " and BDCODCLA = " + S(prCla) + " and BDORDEMAUX < 999999 and BDDESCRICAO = ?",
                   {Variant(prDescricao)});
    if (!q->IsEmpty())
        return q->Fields(0).AsInteger();
    q->CommandText("select max(BDORDEMAUX) BDORDEMAUX from QRHF_REL_CONS_ANUAL_CONF where BDCODEMP = " + S(prEmp) +
                   " and BDCODCOL = " + S(prCol) + " and       BDORDEM = " + S(prOrdem) + " and BDORDEMAUX < 999999");
    return q->IsEmpty() || q->Fields(0).IsNull() ? 1 : q->Fields(0).AsInteger() + 1;
}

} // namespace folha
