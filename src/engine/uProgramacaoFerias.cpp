#include "engine/uProgramacaoFerias.h"

#include "engine/uFolhaNormalGravada.h"
#include "platform/Exceptions.h"
#include "platform/Referencia.h"
#include "platform/ReferenciaTexto.h"
#include "platform/StringUtils.h"
#include "platform/jovcomp/uCondicaoCodigos.h"
#include "platform/jovcomp/uDAOFactory.h"
#include "platform/ombrel/uFeriadosMGR.h"
#include "platform/ombrel/uSindTRefMGR.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace folha {

namespace uProgramacaoFerias {

std::string Data(TDateTime d) { return GetParseToStr(d, TTypeFormatoData::DDMMYYYY_SEP); }

[[noreturn]] void Recusa(const TPedidoFerias &p, const std::string &prMotivo) {
    throw EDadosInvalidos("Empresa: " + std::to_string(p.Empresa) + ", Colaborador: " + std::to_string(p.Colaborador) +
                          ". " + prMotivo);
}

//! Why a vacation may not start on prInicio: the first of the two days after it that is the weekly
//! paid rest (Sunday) or a holiday, named; empty when neither is.
std::string VesperaDoRepouso(TDateTime prInicio, const std::function<bool(TDateTime)> &prFeriado) {
    for (int k = 1; k <= 2; ++k) {
        const TDateTime d = prInicio + k;
        if (prFeriado && prFeriado(d))
            return Data(d) + " é feriado";
        if (GetDiaDaSemana(d) == 1)
            return Data(d) + " é domingo, o repouso semanal remunerado";
    }
    return {};
}

//! The last day of the concession year of a period that ends on prFim: the twelve months after it.
TDateTime FimConcessao(TDateTime prFim) { return IncMonth(prFim + 1, 12) - 1; }

} // namespace uProgramacaoFerias

TPerAqui ProgramaFerias(const TPedidoFerias &prPedido, const TColaboradorFerias &prColaborador,
                        const std::vector<TPeriodoAquisitivoData> &prPeriodos,
                        const std::vector<TFeriasGravada> &prGravadas) {
    using namespace uProgramacaoFerias;
    const TPedidoFerias &p = prPedido;
    if (!prColaborador.Existe)
        Recusa(p, "Colaborador não encontrado.");
    // A statutory director paid by pro-labore is not an employee: the labour code gives him no vacation.
    // One the company equates to its employees (FGTS deposited) takes his vacation as they do.
    if (prColaborador.Classe == 7 && prColaborador.PercFGTS <= Currency())
        Recusa(p, "O colaborador é diretor não empregado, remunerado por pró-labore e sem FGTS: não tem direito a "
                  "férias pela CLT.");
    if (p.Inicio.IsNull())
        Recusa(p, "Informe a data de início das férias.");
    // A part of a split vacation is at least 5 days; the whole is at most 30.
    if (p.Dias < 5 || p.Dias > 30)
        Recusa(p, "Dias de férias inválidos: " + std::to_string(p.Dias) + " (de 5 a 30).");
    if (p.Abono < 0)
        Recusa(p, "Dias de abono pecuniário inválidos: " + std::to_string(p.Abono) + ".");
    const TDateTime fim = p.Inicio + (p.Dias - 1);
    // The rest and the holiday are the employee's own: a vacation that starts just before them would
    // take them as vacation days. A stored vacation calculated again keeps the start it was given.
    if (!p.Recalcula && !prColaborador.PermiteInicioVespera)
        if (const std::string motivo = VesperaDoRepouso(p.Inicio, prColaborador.Feriado); !motivo.empty())
            Recusa(p, "As férias não podem começar em " + Data(p.Inicio) + ": " + motivo +
                          ", e o início das férias é vedado nos dois dias que antecedem feriado ou dia de repouso "
                          "semanal remunerado (CLT, art. 134, § 3º).");
    if (p.Inicio <= prColaborador.Admissao)
        Recusa(p, "As férias não podem começar em " + Data(p.Inicio) + ", antes de completado um período aquisitivo "
                  "desde a admissão em " + Data(prColaborador.Admissao) + ".");
    if (!prColaborador.Rescisao.IsNull() && prColaborador.Rescisao <= fim)
        Recusa(p, "O colaborador foi desligado em " + Data(prColaborador.Rescisao) +
                      "; as férias de " + Data(p.Inicio) + " a " + Data(fim) + " não cabem no contrato.");
    // The stored vacation scheduled again.
    const TFeriasGravada *refeita = nullptr;
    if (p.Recalcula) {
        for (const TFeriasGravada &g : prGravadas)
            if (g.IniGozo == p.Inicio)
                refeita = &g;
        if (!refeita)
            Recusa(p, "Não há férias gravadas começando em " + Data(p.Inicio) + " para recalcular.");
    }
    for (const TFeriasGravada &g : prGravadas) {
        if (g.IniGozo.IsNull() || &g == refeita)
            continue;
        const TDateTime gFim = g.FimGozo.IsNull() ? g.IniGozo : g.FimGozo;
        if (g.IniGozo == p.Inicio)
            Recusa(p, "Já há férias gravadas começando em " + Data(p.Inicio) + " (período aquisitivo de " +
                          Data(g.IniPerAquis) + ", código " + std::to_string(g.Codigo) +
                          "); para calculá-las de novo, peça o recálculo.");
        if (g.IniGozo <= fim && gFim >= p.Inicio)
            Recusa(p, "As férias de " + Data(p.Inicio) + " a " + Data(fim) + " coincidem com as férias gravadas de " +
                          Data(g.IniGozo) + " a " + Data(gFim) + " (período aquisitivo de " + Data(g.IniPerAquis) +
                          ", código " + std::to_string(g.Codigo) + ").");
    }

    // The oldest completed period, not lost, with days still due; of those the first that covers the
    // request. A vacation scheduled again stays in its period, with its own days given back.
    const Currency pedidos = Currency::FromUnits(p.Dias + p.Abono);
    std::vector<TPeriodoAquisitivoData> periodos = prPeriodos;
    if (refeita)
        std::erase_if(periodos, [&](TPeriodoAquisitivoData &per) {
            if (per.Ini != refeita->IniPerAquis.DateNumber())
                return true;
            per.Liquido = std::max(Currency(), per.Direito - Currency::FromUnits(per.Dados() - refeita->Dias -
                                                                                   refeita->Abono));
            return false;
        });
    const TPeriodoAquisitivoData *aberto = nullptr, *escolhido = nullptr;
    for (const TPeriodoAquisitivoData &per : periodos) {
        if (!per.Completo || per.Perdido || per.Fim >= p.Inicio.DateNumber() || per.Liquido <= Currency())
            continue;
        if (!aberto)
            aberto = &per;
        if (per.Liquido >= pedidos) {
            escolhido = &per;
            break;
        }
    }
    if (!aberto)
        Recusa(p, "Não há período aquisitivo completo com saldo de férias antes de " + Data(p.Inicio) + ".");
    if (!escolhido)
        Recusa(p, "Os " + std::to_string(p.Dias) + " dias de férias e " + std::to_string(p.Abono) +
                      " de abono excedem o saldo de " + aberto->Liquido.ToString(0) +
                      " dias do período aquisitivo de " + Data(TDateTime(aberto->Ini)) + " a " +
                      Data(TDateTime(aberto->Fim)) + ".");
    const TPeriodoAquisitivoData &per = *escolhido;
    // The allowance is a third of the days the period gives (30, or fewer after its absences).
    if (Currency::FromUnits(p.Abono * 3) > per.Direito)
        Recusa(p, "O abono pecuniário de " + std::to_string(p.Abono) + " dias excede um terço dos " +
                      per.Direito.ToString(0) + " dias do período aquisitivo de " + Data(TDateTime(per.Ini)) + " a " +
                      Data(TDateTime(per.Fim)) + ".");

    TPerAqui r;
    r.FPerAquiIni = TDateTime(per.Ini);
    r.FPerAquiFim = TDateTime(per.Fim);
    r.FDataIniGozo = p.Inicio;
    r.FDataFimGozo = fim;
    int codigo = 0;
    for (const TFeriasGravada &g : prGravadas)
        if (g.IniPerAquis.DateNumber() == per.Ini)
            codigo = std::max(codigo, g.Codigo);
    r.FCodFerias = refeita ? refeita->Codigo : codigo + 1;
    r.FDiasLiquido = per.Liquido;
    r.FDiasDireitoFerPeriodo = r.FDiasDireitoFerPeriodoSP = per.Direito;
    r.FDiasDireitoFerPeriodoAteFim = per.Direito; // a completed period: its end is behind
    r.FDiasFerias_Dado = Currency::FromUnits(p.Dias);
    r.FDiasAbono_Dado = Currency::FromUnits(p.Abono);
    r.FRefAbonoPec = 0;
    r.FSaldoInicial = per.Liquido;
    r.FSaldoFinal = std::max(Currency(), per.Liquido - pedidos);
    const TDateTime limite = FimConcessao(TDateTime(per.Fim));
    r.FDataUltPrazo = limite;

    // Days enjoyed after the concession year are paid in double; the allowance of a vacation that
    // starts after it too.
    const bool abonoDobro = p.Inicio > limite;
    int dobro = 0;
    for (TDateTime mes = TDateTime::EncodeDate(p.Inicio.Year(), p.Inicio.Month(), 1); mes <= fim; mes = IncMonth(mes)) {
        const TDateTime de = std::max(mes, p.Inicio), ate = std::min(IncMonth(mes) - 1, fim);
        TRefFerias &m = r.AddRefFerias(mes.Referencia());
        const int dias = ate.DateNumber() - de.DateNumber() + 1;
        const int dobrados =
            std::max(0, ate.DateNumber() - std::max(de.DateNumber(), limite.DateNumber() + 1) + 1);
        m.FDiasFerias = Currency::FromUnits(dias);
        m.FDiasFeriasDob = Currency::FromUnits(dobrados);
        dobro += dobrados;
        if (r.RefCount() == 1) {
            m.FDiasAbono = Currency::FromUnits(p.Abono);
            if (abonoDobro)
                m.FDiasAbonoDob = m.FDiasAbono;
        }
    }
    r.FDiasFeriasDobro = Currency::FromUnits(dobro);
    r.FDiasAbonoDobro = abonoDobro ? r.FDiasAbono_Dado : Currency();
    // The kind is the one the vacation is averaged as: its own period (the averages of variable pay
    // over the months before it, CLT art. 142), plus the doubled part's when some days fall after the
    // concession year. A completed period taken inside its concession year is the vacation's own
    // period, not an expired one: the expired kind is the provision's and the termination's, and a
    // vacation would pay no averages under it.
    r.FTipoFerias = dobro > 0 || abonoDobro ? TTipoFerias::tfDobro : TTipoFerias::tfProporcionais;
    return r;
}

std::vector<TPeriodoAquisitivoData> PeriodosAquisitivosDoColaborador(int prEmp, int prCol, TDateTime prAdmissao,
                                                                     TDateTime prAte) {
    if (prAdmissao.IsNull() || prAte < prAdmissao)
        return {};
    std::unique_ptr<TDAOFactory> sit, fal;
    LeSituacoesEFaltas(prEmp, prCol, prAdmissao.YYYYMMDD(), prAte.YYYYMMDD(), sit, fal);
    return PeriodosAquisitivosAte(prEmp, prCol, prAdmissao, prAte, sit.get(), fal.get());
}

TProgramacaoFerias::TProgramacaoFerias() = default;
TProgramacaoFerias::~TProgramacaoFerias() = default;

void TProgramacaoFerias::LePagina(const std::vector<TPedidoFerias> &prPedidos) {
    using namespace uPeriodoAquisitivo;
    FPagina.clear();
    FFaixaDaPagina.clear();
    FFolhasGravadas.clear();
    // By company: its employees of the page, and the last day before a vacation of theirs starts.
    std::map<int, std::vector<int>> codigos;
    std::map<int, TDateTime> ate;
    for (const TPedidoFerias &p : prPedidos) {
        codigos[p.Empresa].push_back(p.Colaborador);
        if (!p.Inicio.IsNull() && (ate[p.Empresa].IsNull() || p.Inicio - 1 > ate[p.Empresa]))
            ate[p.Empresa] = p.Inicio - 1;
    }
    TConexao &con = *ConexaoAtual();
    for (auto &[emp, cols] : codigos) {
        std::sort(cols.begin(), cols.end());
        cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
        FFaixaDaPagina[emp] = {cols.front(), cols.back()};
        const Variant e(emp);
        const std::string condicao = CondicaoDosCodigos(cols);
        for (const auto &l :
             con.Query("select C.BDCODCOL, C.BDNOMCOL, C.BDDATAADMCOL, C.BDCLASSECOL, C.BDPERCFGTSCOL, "
                       "coalesce(C.BDCODSINTRAB, 0), (select max(R.BDDATARESCISAO) from QRH_EMP_TRESCISAO R where "
                       "R.BDCODEMP = C.BDCODEMP and R.BDCODCOL = C.BDCODCOL) from QRH_EMP_TCOLCON C where C.BDCODEMP = "
                       "? and " +
                           CondicaoDosCodigos(cols, "C.BDCODCOL"),
                       {e})
                 .rows) {
            TDoColaborador &d = FPagina[{emp, int(l[0].AsInteger())}];
            d.Dados.Existe = true;
            d.Dados.Nome = l[1].AsString();
            d.Dados.Admissao = l[2].AsDateTime();
            d.Dados.Classe = l[3].IsNull() ? 0 : int(l[3].AsInteger());
            d.Dados.PercFGTS = l[4].IsNull() ? Currency() : l[4].AsCurrency();
            d.SindicatoContrato = int(l[5].AsInteger());
            if (!l[6].IsNull())
                d.Dados.Rescisao = l[6].AsDateTime();
        }
        // The rows of an employee who has no contract are no one's.
        const auto de = [&](const Variant &prCol) {
            const auto achado = FPagina.find({emp, int(prCol.AsInteger())});
            return achado == FPagina.end() ? nullptr : &achado->second;
        };
        for (const auto &l : con.Query("select BDCODCOL, BDREFCOL, BDCODSINTRAB from QRH_EMP_TCOL_VINC where "
                                       "BDCODEMP = ? and " +
                                           condicao + " order by BDCODCOL, BDREFCOL",
                                       {e})
                                 .rows)
            if (TDoColaborador *d = de(l[0]))
                d->Vinculos.emplace_back(int(l[1].AsInteger()),
                                         l[2].IsNull() ? std::nullopt : std::optional<int>(int(l[2].AsInteger())));
        for (const auto &l : con.Query(std::string("select BDCODCOL, ") + ColunasRegistro +
                                           ", BDFIMPERGOZOFE from QRH_EMP_TFERIAS where BDCODEMP = ? and " + condicao +
                                           " order by BDCODCOL, " + OrdemRegistros,
                                       {e})
                                 .rows)
            if (TDoColaborador *d = de(l[0])) {
                d->Registros.push_back(RegistroDaLinha(l, 1));
                TFeriasGravada g;
                g.IniPerAquis = l[1].AsDateTime();
                g.Codigo = int(l[2].AsInteger());
                if (!l[3].IsNull())
                    g.IniGozo = l[3].AsDateTime();
                if (!l[7].IsNull())
                    g.FimGozo = l[7].AsDateTime();
                g.Dias = int(l[4].AsInteger());
                g.Abono = int(l[5].AsInteger());
                d->Gravadas.push_back(g);
            }
        // The situations and whole-day absences up to the latest vacation's eve, whatever their start: the
        // periods count only the days inside each.
        if (ate[emp].IsNull())
            continue;
        const Variant fim(ate[emp]);
        TQueryResult sit = con.Query(
            "select S.BDCODEMP, S.BDCODCOL, S.BDCODSIT, S.BDDATAINISIT, S.BDDATAFIMSIT, coalesce(P.BDGRUPOSIT, 11) "
            "BDGRUPOSIT, P.BDSALFAMSIT, P.BDVERBADESCONTO, coalesce(P.BDPRORROGMATSIT, 'FALSE') BDPRORROGMATSIT, "
            "coalesce(P.BDSUSPENSAO, 'FALSE') BDSUSPENSAO from QRH_EMP_TSITCOL S left join QRH_BASE_TPREPSIT P on "
            "(P.BDCODSIT = S.BDCODSIT) where S.BDCODEMP = ? and " +
                CondicaoDosCodigos(cols, "S.BDCODCOL") +
                " and S.BDDATAINISIT <= ? order by S.BDCODCOL, S.BDDATAINISIT, S.BDCODSIT",
            {e, fim});
        FColunasSituacoes = std::move(sit.columns);
        for (auto &l : sit.rows)
            if (TDoColaborador *d = de(l[1]))
                d->Situacoes.push_back(std::move(l));
        TQueryResult fal =
            con.Query("select BDCODEMP, BDCODCOL, BDDATAFAL, BDTIPOFAL from QRH_EMP_TFALTAS_ITENS "
                      "where BDCODEMP = ? and " +
                          condicao + " and BDDATAFAL <= ? and BDTIPOFAL in (1, 2) order by BDCODCOL, BDDATAFAL",
                      {e, fim});
        FColunasFaltas = std::move(fal.columns);
        for (auto &l : fal.rows)
            if (TDoColaborador *d = de(l[1]))
                d->Faltas.push_back(std::move(l));
    }
}

const TProgramacaoFerias::TDoColaborador *TProgramacaoFerias::DoColaborador(int prEmp, int prCol) const {
    const auto achado = FPagina.find({prEmp, prCol});
    return achado == FPagina.end() ? nullptr : &achado->second;
}

int TProgramacaoFerias::Sindicato(const TDoColaborador &prCol, int prRef) {
    const std::optional<int> *ultimo = nullptr;
    for (const auto &[ref, sindicato] : prCol.Vinculos)
        if (ref <= prRef)
            ultimo = &sindicato;
    return ultimo && ultimo->has_value() ? **ultimo : prCol.SindicatoContrato;
}

bool TProgramacaoFerias::PermiteInicioVespera(int prEmp, int prRef) {
    const auto achado = FVespera.find({prEmp, prRef});
    if (achado != FVespera.end())
        return achado->second;
    // The company's parameters in force in that month; a database from before the setting has not got
    // it, and refuses.
    TSQLMGR::Emprestimo q;
    q->CommandText("select first 1 * from QRHF_BASE_TEMPCALC where BDCODEMP = ? and BDREFEMP <= ? "
                   "order by BDREFEMP desc",
                   {Variant(prEmp), Variant(prRef)});
    const bool permite = !q->Eof() && q->FindField("BDINIFERVESPERAEMP") >= 0 &&
                         tabela::TextoParaBool(q->FN("BDINIFERVESPERAEMP").AsString());
    FVespera[{prEmp, prRef}] = permite;
    return permite;
}

bool TProgramacaoFerias::FolhaNormalGravada(int prEmp, int prCol, int prRef) {
    const auto faixa = FFaixaDaPagina.find(prEmp);
    if (faixa == FFaixaDaPagina.end() || prCol < faixa->second.first || prCol > faixa->second.second)
        return ::folha::FolhaNormalGravada(prEmp, prCol, prRef);
    auto achado = FFolhasGravadas.find({prEmp, prRef});
    if (achado == FFolhasGravadas.end())
        achado =
            FFolhasGravadas
                .emplace(std::make_pair(prEmp, prRef),
                         ColaboradoresComFolhaNormalGravada(prEmp, prRef, faixa->second.first, faixa->second.second))
                .first;
    return achado->second.count(prCol) > 0;
}

TFeriadosMGR &TProgramacaoFerias::Feriados() {
    if (!FFeriados) {
        FFeriados.reset(TFeriadosMGR::CreateMgr(nullptr));
        FFeriados->SelectFer();
    }
    return *FFeriados;
}

TPerAqui TProgramacaoFerias::Programa(const TPedidoFerias &prPedido) {
    const TDoColaborador *d = DoColaborador(prPedido.Empresa, prPedido.Colaborador);
    TColaboradorFerias c = d ? d->Dados : TColaboradorFerias{};
    if (c.Existe && !prPedido.Inicio.IsNull()) {
        // The holidays of the company and of the employee's union in the month of the start.
        const int ref = prPedido.Inicio.Referencia();
        Feriados();
        c.Feriado = [feriados = FFeriados, emp = prPedido.Empresa, sindicato = Sindicato(*d, ref)](TDateTime x) {
            return feriados->EhFeriadoEmpresa(x, emp, sindicato);
        };
        c.PermiteInicioVespera = PermiteInicioVespera(prPedido.Empresa, ref);
    }
    std::vector<TPeriodoAquisitivoData> periodos;
    if (c.Existe && !prPedido.Inicio.IsNull() && prPedido.Inicio > c.Admissao) {
        TDAOFactory sit(nullptr, "dmFolhaConsulta", "tbSitAux", "QRH_EMP_TSITCOL");
        sit.CarregaLinhas(FColunasSituacoes, d->Situacoes);
        TDAOFactory fal(nullptr, "dmFolhaConsulta", "tbFalAux", "QRH_EMP_TFALTAS_ITENS");
        fal.CarregaLinhas(FColunasFaltas, d->Faltas);
        periodos = PeriodosAquisitivosAte(prPedido.Empresa, prPedido.Colaborador, c.Admissao, prPedido.Inicio - 1,
                                          d->Registros, &sit, &fal, false);
    }
    TPerAqui r = ProgramaFerias(prPedido, c, periodos, d ? d->Gravadas : std::vector<TFeriasGravada>{});
    // A normal payroll stored for a month of the vacation paid that month as worked (or with the
    // vacation scheduled before): the vacation would pay the same days again. The clerk deletes the
    // month first and calculates it again after the vacation, which it then reads.
    for (int i = 0; i < r.RefCount() && !prPedido.Simulacao; ++i) {
        const int ref = r.GetRefFerias(i).FRefFerias;
        if (FolhaNormalGravada(prPedido.Empresa, prPedido.Colaborador, ref))
            uProgramacaoFerias::Recusa(
                prPedido, "A folha normal de " + MesAnoTexto(ref) + " já está gravada: exclua-a antes de calcular "
                          "as férias de " + uProgramacaoFerias::Data(r.FDataIniGozo) + " a " +
                          uProgramacaoFerias::Data(r.FDataFimGozo) + ", e calcule-a de novo depois delas.");
    }
    return r;
}

TDateTime TProgramacaoFerias::UltimoDiaUtilPagto(const TPedidoFerias &prPedido) {
    if (prPedido.Inicio.IsNull())
        return UltimoDiaUtilPagtoFerias(prPedido.Empresa, prPedido.Colaborador, prPedido.Inicio, "");
    // The union of the employee in the month of the vacation, and its days in advance then.
    const int ref = prPedido.Inicio.Referencia();
    const TDoColaborador *d = DoColaborador(prPedido.Empresa, prPedido.Colaborador);
    const int sindicato = d ? Sindicato(*d, ref) : 0;
    int antecedencia = 0;
    if (sindicato > 0) {
        const auto achado = FAntecedencia.find({sindicato, ref});
        if (achado != FAntecedencia.end()) {
            antecedencia = achado->second;
        } else {
            std::unique_ptr<TSindTRefMGR> sind(TSindTRefMGR::CreateMgr(nullptr));
            sind->Select_DiasAntecipados(sindicato, ref);
            antecedencia = FAntecedencia[{sindicato, ref}] = sind->GetQTDDIASANTPAG();
        }
    }
    TFeriadosMGR &feriados = Feriados();
    const int emp = prPedido.Empresa, col = prPedido.Colaborador;
    return UltimoDiaUtilPagtoFerias(
        prPedido.Inicio, antecedencia, [&](TDateTime x) { return feriados.EhFeriadoEmpresa(x, emp, sindicato); },
        [&](int prDia) { return DiaTrabalhado(emp, col, prDia); });
}

TPerAqui ProgramaFerias(const TPedidoFerias &prPedido) {
    TProgramacaoFerias programacao;
    programacao.LePagina({prPedido});
    return programacao.Programa(prPedido);
}

TDateTime UltimoDiaUtilPagtoFerias(TDateTime prInicio, int prDiasAntecedencia,
                                   const std::function<bool(TDateTime)> &prFeriado,
                                   const std::function<bool(int)> &prTrabalha) {
    const int k = prDiasAntecedencia > 0 ? prDiasAntecedencia : 2;
    auto trabalha = [&](int prDia) { return prTrabalha ? prTrabalha(prDia) : prDia >= 2 && prDia <= 6; };
    TDateTime x = prInicio;
    int conta = 0;
    while (conta < k || GetDiaDaSemana(x) == 7) {
        x = x - 1;
        const int dia = GetDiaDaSemana(x);
        if (dia == 7 || (dia != 1 && trabalha(dia)))
            ++conta;
        if (conta >= k && prFeriado && prFeriado(x))
            --conta;
    }
    return x;
}

TDateTime UltimoDiaUtilPagtoFerias(int prEmp, int prCol, TDateTime prInicio, const std::string &prRefAbono) {
    TDateTime x = prInicio;
    if (x.IsNull()) {
        // "MM/AAAA": the first day of the allowance's month.
        const int mes = prRefAbono.size() >= 7 ? std::atoi(prRefAbono.substr(0, 2).c_str()) : 0;
        const int ano = prRefAbono.size() >= 7 ? std::atoi(prRefAbono.substr(3, 4).c_str()) : 0;
        if (mes < 1 || mes > 12 || ano < 1)
            throw EDadosInvalidos("Mês do abono pecuniário inválido: " + prRefAbono + ".");
        x = TDateTime::EncodeDate(ano, mes, 1);
    }
    const int ref = x.Referencia();
    // The union of the employee in the month of the vacation, and its days in advance then.
    std::unique_ptr<TRH_COL_VINCMGR> vinculo(TRH_COL_VINCMGR::CreateMgr(nullptr));
    vinculo->Select_DiasAntecipados(prEmp, prCol, ref);
    const int sindicato = vinculo->GetCODSINTRAB();
    int antecedencia = 0;
    if (sindicato > 0) {
        std::unique_ptr<TSindTRefMGR> sind(TSindTRefMGR::CreateMgr(nullptr));
        sind->Select_DiasAntecipados(sindicato, ref);
        antecedencia = sind->GetQTDDIASANTPAG();
    }
    std::unique_ptr<TFeriadosMGR> feriados(TFeriadosMGR::CreateMgr(nullptr));
    feriados->SelectFer();
    return UltimoDiaUtilPagtoFerias(
        x, antecedencia, [&](TDateTime d) { return feriados->EhFeriadoEmpresa(d, prEmp, sindicato); },
        [&](int prDia) { return DiaTrabalhado(prEmp, prCol, prDia); });
}

} // namespace folha
