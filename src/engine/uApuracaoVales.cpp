// The count of transport and meal vouchers. A voucher is due for each day the employee works in the
// period: a day of his working week that is not a holiday of his company or union and that he does not
// spend on vacation, in a leave or absent for the whole day, between his admission and his termination.
#include "engine/uApuracaoVales.h"
#include "engine/uApuracaoValesSql.h"

#include "engine/uFeriasVerbasDBMGR.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uInconsistencias.h"
#include "platform/jovcomp/uStatusProcesso.h"
#include "platform/ombrel/uEmpCalc.h"
#include "platform/ombrel/uFaltasItensMGR.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uSitColMGR.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <vector>

namespace folha {

namespace apuracao_vales {

//! " where" of the conditions over BDCODEMP and BDCODCOL (checked), with the alias given.
std::string Onde(const std::string &prCodEmp, const std::string &prCodCol, const std::string &prAlias = "") {
    std::string where;
    TDAOFactory::AddCondWhere(where, CondicaoCodigos(prCodEmp, "BDCODEMP", prAlias));
    TDAOFactory::AddCondWhere(where, CondicaoCodigos(prCodCol, "BDCODCOL", prAlias));
    return where;
}

//! The rows in force in a month of a table of versions per employee and code: the latest version not
//! after the month, when it still gives something per day.
std::string EmVigor(const char *prTabela, const char *prCodigo, const char *prRef, const std::string &prWhere,
                    int prMes) {
    const std::string mes = std::to_string(prMes);
    std::string where = prWhere;
    TDAOFactory::AddCondWhere(where, std::string("T.") + prRef + " = (select max(Q." + prRef + ") from " + prTabela +
                                         " Q where Q.BDCODEMP = T.BDCODEMP and Q.BDCODCOL = T.BDCODCOL and Q." +
                                         prCodigo + " = T." + prCodigo + " and Q." + prRef + " <= " + mes + ")");
    TDAOFactory::AddCondWhere(where, "T.BDQTDDIA > 0");
    return std::string("select T.BDCODEMP, T.BDCODCOL, T.") + prCodigo + ", T.BDQTDDIA from " + prTabela + " T" +
           where + " order by T.BDCODEMP, T.BDCODCOL, T." + prCodigo;
}

} // namespace apuracao_vales

// --- working week, routes, agreements -------------------------------------------------------------

void TQHDiasMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef, int) {
    std::string where = apuracao_vales::Onde(prCodEmp, prCodCol, "T");
    AddCondWhere(where, "T.BDREFQH = (select max(Q.BDREFQH) from QRH_EMP_TQHDIAS Q where Q.BDCODEMP = T.BDCODEMP and "
                        "Q.BDCODCOL = T.BDCODCOL and Q.BDREFQH <= " +
                            std::to_string(prRef) + ")");
    CommandText("select T.* from QRH_EMP_TQHDIAS T" + where + " order by T.BDCODEMP, T.BDCODCOL");
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

bool TQHDiasMGR::DiaDeTrabalho(int prCodEmp, int prCodCol, TDateTime prData) {
    static const char *const colunas[] = {"BDDOMINGO", "BDSEGUNDA", "BDTERCA", "BDQUARTA",
                                          "BDQUINTA",  "BDSEXTA",   "BDSABADO"};
    const int dia = GetDiaDaSemana(prData); // 1 Sunday ... 7 Saturday
    if (!IsEmpty() && SearchKey("BDCODEMP;BDCODCOL", {Variant(prCodEmp), Variant(prCodCol)}))
        return tabela::TextoParaBool(FN(colunas[dia - 1]).AsString());
    return dia >= 2 && dia <= 6;
}

void TItiColMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia) {
    CommandText(apuracao_vales::EmVigor("QRHF_EMP_TITICOL", "BDCODITI", "BDREFITF",
                                        apuracao_vales::Onde(prCodEmp, prCodCol, "T"), prCompetencia));
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

void TQRHF_EMP_TCONVREFCOLMGR::Select_Calculo(const std::string &prCodEmp, const std::string &prCodCol, int prRef) {
    CommandText(apuracao_vales::EmVigor("QRHF_EMP_TCONVREFCOL", "BDCODCONVREF", "BDREFCONV",
                                        apuracao_vales::Onde(prCodEmp, prCodCol, "T"), prRef));
    SetIndexFieldNames("BDCODEMP;BDCODCOL");
}

// --- the counting interpreter ----------------------------------------------------------------------

int TParserApuracaoVales::DiasDeVale(TDateTime prIni, TDateTime prFim) {
    if (!FColCon || FColCon->Eof())
        return 0;
    const int emp = FColCon->GetCODEMP(), col = FColCon->GetCODCOL();
    int ini = prIni.DateNumber(), fim = prFim.DateNumber();
    if (!FColCon->FN("BDDATAADMCOL").IsNull())
        ini = std::max(ini, FColCon->GetDATAADMCOL().DateNumber());
    if (FColCon->FindField("BDDATARESCISAO") >= 0 && !FColCon->FN("BDDATARESCISAO").IsNull())
        fim = std::min(fim, FColCon->GetDataRescisao().DateNumber());
    if (fim < ini)
        return 0;

    // The days the employee is away, marked once whatever their source.
    std::vector<bool> fora(size_t(fim - ini + 1), false);
    const auto marca = [&](TDAOFactory *prDao, const char *prDe, const char *prAte) {
        ParaCadaLinhaDoColaborador(prDao, emp, col, [&](TDAOFactory &d) {
            if (d.FN(prDe).IsNull())
                return;
            const int inicio = d.FN(prDe).AsDateTime().DateNumber();
            // A row of one day (an absence) ends where it starts; an open end runs to the period's end.
            const int termino = prAte == nullptr       ? inicio
                                : d.FN(prAte).IsNull() ? fim
                                                       : d.FN(prAte).AsDateTime().DateNumber();
            const int de = std::max(ini, inicio), ate = std::min(fim, termino);
            for (int dia = de; dia <= ate; ++dia)
                fora[size_t(dia - ini)] = true;
        });
    };
    marca(FDAOFer, "BDINIPERGOZOFE", "BDFIMPERGOZOFE");
    marca(FDAOSit, "BDDATAINISIT", "BDDATAFIMSIT");
    marca(FDAOFal, "BDDATAFAL", nullptr);

    const int sindicato = FColCon->FindField("BDCODSINTRAB") >= 0 ? FColCon->FN("BDCODSINTRAB").AsInteger() : 0;
    int dias = 0;
    for (int dia = ini; dia <= fim; ++dia) {
        const TDateTime data(static_cast<double>(dia));
        if (fora[size_t(dia - ini)])
            continue;
        if (FDAOQHDias ? !FDAOQHDias->DiaDeTrabalho(emp, col, data)
                       : (GetDiaDaSemana(data) == 1 || GetDiaDaSemana(data) == 7))
            continue;
        if (FDAOFeri && FDAOFeri->EhFeriadoEmpresa(data, emp, sindicato))
            continue;
        ++dias;
    }
    return dias;
}

void TParserApuracaoVales::SetApuracaoValeTransporte(TDAOFactory &prResultado) {
    if (!FColCon || FColCon->Eof() || !FColCon->GetCalcValeTransp())
        return;
    const int emp = FColCon->GetCODEMP(), col = FColCon->GetCODCOL();
    const int fechamento = FDAOEmp && FDAOEmp->SearchKeyRefEmp(emp) ? FDAOEmp->GetFechaVtEmp() : 0;
    const auto [ini, fim] = PeriodoValeTransporte(fechamento, FReferencia);
    const int dias = DiasDeVale(ini, fim);
    if (dias <= 0)
        return;
    ParaCadaLinhaDoColaborador(FDAOItinerarios, emp, col, [&](TDAOFactory &d) {
        prResultado.Append();
        prResultado.FN("BDCODEMP").SetValue(Variant(emp));
        prResultado.FN("BDCODCOL").SetValue(Variant(col));
        prResultado.FN("BDCODITI").SetValue(Variant(d.FN("BDCODITI").AsInteger()));
        prResultado.FN("BDCOMPETENCIA").SetValue(Variant(FReferencia));
        prResultado.FN("BDQUANTIDADE").SetValue(Variant(dias * d.FN("BDQTDDIA").AsInteger()));
        prResultado.FN("BDTPAPURACAO").SetValue(Variant(0));
        prResultado.Post();
    });
}

void TParserApuracaoVales::SetApuracaoValeRefeicao(TDAOFactory &prResultado, TDateTime prDataIni, TDateTime prDataFim) {
    if (!FColCon || FColCon->Eof() || !FColCon->GetCalcValeRefeicao())
        return;
    const int emp = FColCon->GetCODEMP(), col = FColCon->GetCODCOL();
    const int dias = DiasDeVale(prDataIni, prDataFim);
    if (dias <= 0)
        return;
    const std::string periodo = ChavePeriodoVale(prDataIni, prDataFim);
    ParaCadaLinhaDoColaborador(FDAOConvRefeicao, emp, col, [&](TDAOFactory &d) {
        prResultado.Append();
        prResultado.FN("BDCODEMP").SetValue(Variant(emp));
        prResultado.FN("BDCODCOL").SetValue(Variant(col));
        prResultado.FN("BDCODCONVREF").SetValue(Variant(d.FN("BDCODCONVREF").AsInteger()));
        prResultado.FN("BDCOMPETENCIA").SetValue(Variant(prDataIni.Referencia()));
        prResultado.FN("BDPERIODO").SetValue(Variant(periodo));
        prResultado.FN("BDQUANTIDADE").SetValue(Variant(dias * d.FN("BDQTDDIA").AsInteger()));
        prResultado.FN("BDTPAPURACAO").SetValue(Variant(0));
        prResultado.Post();
    });
}

// --- helpers ---------------------------------------------------------------------------------------

std::pair<TDateTime, TDateTime> PeriodoValeTransporte(int prFechamento, int prCompetencia) {
    if (prFechamento >= 1 && prFechamento <= 28) {
        const TDateTime fim = TDateTime::EncodeDate(prCompetencia / 100, prCompetencia % 100, prFechamento);
        return {IncMonth(fim, -1) + 1, fim};
    }
    return {PrimeiroDiaMes(prCompetencia), UltimoDiaMes(prCompetencia)};
}

std::string ChavePeriodoVale(TDateTime prIni, TDateTime prFim) {
    return std::to_string(prIni.YYYYMMDD()) + std::to_string(prFim.YYYYMMDD());
}

bool TemBloqueioDeLancamentos(TSQLMGR &prSQL, int prCodEmp, int prRef, const std::string &prFormulario, int, int) {
    return !prSQL.Conexao()
                .Query("select first 1 1 from TBLOQUEIO_LANCAMENTOS where BDCODEMP = ? and BDREF = ? and "
                       "BDFORMULARIO = ?",
                       {Variant(prCodEmp), Variant(prRef), Variant(prFormulario)})
                .rows.empty();
}

std::unique_ptr<TDAOFactory> CriaResultadoApuracao(bool prRefeicao) {
    auto d = std::make_unique<TDAOFactory>(nullptr, consts::dmFolhaEmpresaConsulta, "tbResultadoApuracao", "",
                                           TDataBaseType::dtFireBird, TPostType::tpMemory);
    d->AddFieldDef("BDCODEMP", VarType::Integer);
    d->AddFieldDef("BDCODCOL", VarType::Integer);
    d->AddFieldDef(prRefeicao ? "BDCODCONVREF" : "BDCODITI", VarType::Integer);
    d->AddFieldDef("BDCOMPETENCIA", VarType::Integer);
    if (prRefeicao)
        d->AddFieldDef("BDPERIODO", VarType::Text, 20);
    d->AddFieldDef("BDQUANTIDADE", VarType::Integer);
    d->AddFieldDef("BDTPAPURACAO", VarType::Integer);
    return d;
}

std::string WhereDeleteApuracao(int prCodEmp, int prCodCol, int prCompetencia, TTipoApuracao prTipo) {
    std::vector<std::string> partes;
    if (prCodEmp > 0)
        partes.push_back("(BDCODEMP = " + std::to_string(prCodEmp) + ") ");
    if (prCodCol > 0)
        partes.push_back("(BDCODCOL = " + std::to_string(prCodCol) + ") ");
    if (prCompetencia > 0)
        partes.push_back("(BDCOMPETENCIA = " + std::to_string(prCompetencia) + ") ");
    if (prTipo == TTipoApuracao::taAutomatico)
        partes.push_back("(BDTPAPURACAO = 0) ");
    else if (prTipo == TTipoApuracao::taManual)
        partes.push_back("(BDTPAPURACAO = 1) ");
    std::string where;
    for (const std::string &p : partes)
        where += (where.empty() ? "" : " and ") + p;
    return where.empty() ? where : " where " + where;
}

std::string WhereDeleteApuracao(const std::string &prCodEmp, const std::string &prCodCol, int prCompetencia,
                                TTipoApuracao prTipo) {
    std::string where;
    for (const std::string &parte : {CondicaoCodigos(prCodEmp, "BDCODEMP"), CondicaoCodigos(prCodCol, "BDCODCOL"),
                                     WhereDeleteApuracao(0, 0, prCompetencia, prTipo)})
        if (!parte.empty()) // the codes' where comes whole: its parts without " where "
            where += (where.empty() ? "" : " and ") + (parte.rfind(" where ", 0) == 0 ? parte.substr(7) : parte + " ");
    return where.empty() ? where : " where " + where;
}

std::string WhereConsultaApuracao(const std::string &prAlias, int prCodEmp, int prCodCol, int prCompetencia,
                                  bool prVazio) {
    std::vector<std::string> partes;
    if (prCodEmp > 0)
        partes.push_back("(" + prAlias + ".BDCODEMP = " + std::to_string(prCodEmp) + ") ");
    else if (prVazio)
        partes.push_back("(" + prAlias + ".BDCODEMP is null) ");
    if (prCodCol > 0)
        partes.push_back("(" + prAlias + ".BDCODCOL = " + std::to_string(prCodCol) + ") ");
    if (prCompetencia > 0)
        partes.push_back("(" + prAlias + ".BDCOMPETENCIA = " + std::to_string(prCompetencia) + ") ");
    std::string where;
    for (const std::string &p : partes)
        where += (where.empty() ? "" : " and ") + p;
    return where.empty() ? where : "where " + where;
}

void TAuxiliaresVales::Carrega(const std::string &prCodEmp, const std::string &prCodCol, int prRef, TDateTime prIni,
                               TDateTime prFim) {
    const std::string emp = CondicaoCodigos(prCodEmp, "BDCODEMP"), col = CondicaoCodigos(prCodCol, "BDCODCOL");
    if (!EmpCalc) {
        EmpCalc.reset(TEmpCalc::CreateMgr(nullptr, false));
        EmpCalc->Select_Calc(emp, prRef);
    }
    if (!Feriados) {
        Feriados.reset(TFeriadosMGR::CreateMgr(nullptr, false));
        Feriados->SelectFer();
    }
    if (!QHDias) {
        QHDias.reset(TQHDiasMGR::CreateMgr(nullptr, false));
        QHDias->Select_Calculo(emp, col, prRef, -1);
    }
    if (!Faltas) {
        Faltas.reset(TFaltasItensMGR::CreateMgr(nullptr, false));
        Faltas->SelectFalRef(emp, col, prIni, prFim);
    }
    if (!Ferias) {
        Ferias.reset(TFeriasMGR::CreateMgr(nullptr, false));
        Ferias->SelectFerRef(emp, col, prIni, prFim);
        Ferias->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    }
    if (!Sit) {
        Sit.reset(TSitColMGR::CreateMgr(nullptr, false));
        Sit->SelectSitRef(emp, col, prIni, prFim);
        Sit->SetIndexFieldNames("BDCODEMP;BDCODCOL");
    }
}

void TAuxiliaresVales::Libera() {
    EmpCalc.reset();
    Feriados.reset();
    QHDias.reset();
    Faltas.reset();
    Ferias.reset();
    Sit.reset();
}

void TAuxiliaresVales::Entrega(TParserApuracaoVales &prParser, TRHCOLAB_CONTR *prContratos) {
    prParser.FDAOEmp = EmpCalc.get();
    prParser.FDAOFeri = Feriados.get();
    prParser.FDAOQHDias = QHDias.get();
    prParser.FDAOFal = Faltas.get();
    prParser.FColCon = prContratos;
    prParser.FDAOFer = Ferias.get();
    prParser.SetDaoSit(Sit.get());
}

void TExecucaoApuracao::Executa() {
    TSQLMGR::Emprestimo sql;
    std::set<int> testadas, bloqueadas, sem_fechamento;
    TListaScript delecoes;
    std::unique_ptr<TDAOFactory> gravador(NovoGravador());
    int pendentes = 0;

    // A batch's deletions and inserts go in one transaction: a failed batch leaves the stored rows as
    // they were, and the run tells it instead of counting the rows as stored.
    const auto grava = [&] {
        if (delecoes.Count() == 0 && pendentes == 0)
            return;
        TListaScript script;
        script.AddAll(delecoes);
        if (auto insercoes = gravador->GetInsertListaScript())
            script.AddAll(*insercoes);
        const std::string erro = TDAOFactory::Executa_Script(script);
        delecoes.Clear();
        gravador.reset(NovoGravador());
        const int perdidos = pendentes;
        pendentes = 0;
        if (!erro.empty()) {
            Apurados -= perdidos;
            if (!Inconsistencias)
                throw EDadosInvalidos("Apuração de vales não gravada: " + erro);
            Inconsistencias->Add_Erro("Apuração de vales não gravada: " + erro);
        }
    };

    const int total = Contratos->RecordCount();
    if (DoPrimeiro)
        Contratos->First();
    try {
        for (; !Contratos->Eof(); Contratos->Next()) {
            const int emp = Contratos->GetCODEMP(), col = Contratos->GetCODCOL();
            if (testadas.insert(emp).second && TemBloqueioDeLancamentos(*sql, emp, Referencia, Formulario, 2, 0)) {
                bloqueadas.insert(emp);
                if (Inconsistencias)
                    Inconsistencias->Add_Atencao("Empresa : " + std::to_string(emp) + ". " + "Usuário" + TextoBloqueio);
            }
            if (bloqueadas.count(emp))
                continue;
            if (!Empresas || !Empresas->SearchKeyRefEmp(emp) || Empresas->GetFechaVtEmp() == 0) {
                if (sem_fechamento.insert(emp).second && Inconsistencias)
                    Inconsistencias->Add_Erro("Empresa: " + std::to_string(emp) + TextoSemFechamento);
                continue;
            }
            if (pendentes >= 100)
                grava();
            auto resultado = CriaResultadoApuracao(Refeicao);
            Calcula(*resultado);
            if (resultado->IsEmpty())
                delecoes.Add(ApagaMes(emp, col));
            for (resultado->First(); !resultado->Eof(); resultado->Next()) {
                gravador->Append();
                for (int i = 0; i < resultado->FieldCount(); ++i)
                    gravador->FN(resultado->Fields(i).FieldName()).SetValue(resultado->Fields(i).Value());
                gravador->Post();
                ++Apurados;
                ++pendentes;
                delecoes.Add(ApagaLinha(*resultado));
            }
            if (Progresso && total > 0) {
                Progresso->SetMaximoPrincipal(100);
                Progresso->SetPosicaoPrincipal(Contratos->GetRecNo() * 100 / total);
            }
        }
    } catch (...) {
        grava();
        throw;
    }
    grava();
}

} // namespace folha
