#include "platform/ombrel/uUtil_RH.h"
#include "platform/ombrel/uFiltroColaboradores.h"

#include "platform/Referencia.h"
#include "platform/StringUtils.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace folha {

int fQtdAnos(TDateTime prInicio, TDateTime prFim) {
    if (prInicio.IsNull() || prFim.IsNull() || prFim.DateNumber() < prInicio.DateNumber())
        return 0;
    int anos = prFim.Year() - prInicio.Year();
    if (prFim.Month() < prInicio.Month() || (prFim.Month() == prInicio.Month() && prFim.Day() < prInicio.Day()))
        --anos;
    return anos;
}

Currency HorasToValor(Currency prHoras, bool prConverte) {
    if (!prConverte)
        return prHoras;
    // hh.mm: the two decimals after the point are minutes; the rest of the fraction is kept as
    // hundredths of a minute so that a value already cut to four decimals survives the trip.
    const int64_t raw = prHoras.Raw();
    const int64_t abs_raw = raw < 0 ? -raw : raw;
    const int64_t horas = abs_raw / Currency::Scale;
    const int64_t minutos_x100 = abs_raw % Currency::Scale; // minutes * 100
    // minutes / 60 in ten-thousandths of an hour: minutos_x100 / 100 / 60 * 10000 = minutos_x100 * 10 / 6
    const int64_t frac = (minutos_x100 * 10 + 3) / 6; // half up
    const int64_t result = horas * Currency::Scale + frac;
    return Currency::FromRaw(raw < 0 ? -result : result);
}

double HorasToValor(double prHoras, bool prConverte) {
    if (!prConverte)
        return prHoras;
    return HorasToValor(Currency::FromDouble(prHoras), true).ToDouble();
}

Currency ValorToHoras(Currency prValor, bool prConverte) {
    if (!prConverte)
        return prValor;
    const int64_t raw = prValor.Raw();
    const int64_t abs_raw = raw < 0 ? -raw : raw;
    int64_t horas = abs_raw / Currency::Scale;
    // fraction of an hour to whole minutes, half up: frac * 60 / 10000
    int64_t minutos = (abs_raw % Currency::Scale * 60 + Currency::Scale / 2) / Currency::Scale;
    if (minutos == 60) {
        ++horas;
        minutos = 0;
    }
    const int64_t result = horas * Currency::Scale + minutos * 100;
    return Currency::FromRaw(raw < 0 ? -result : result);
}

double ValorToHoras(double prValor, bool prConverte) {
    if (!prConverte)
        return prValor;
    return ValorToHoras(Currency::FromDouble(prValor), true).ToDouble();
}

std::string ClaVerNivel(const std::string &prClassificacao, int prNivel) {
    size_t tamanho;
    switch (prNivel) {
    case 1: tamanho = 1; break;
    case 2: tamanho = 5; break;
    case 3: tamanho = 7; break;
    case 4: tamanho = 9; break;
    default: return prClassificacao;
    }
    return prClassificacao.substr(0, tamanho);
}

int StringToClasseVerbaNivel1(const std::string &prClassificacao) {
    const std::string t = Trim(prClassificacao);
    return !t.empty() && t[0] >= '0' && t[0] <= '9' ? t[0] - '0' : -1;
}

const std::vector<std::string> C_CLASSIFICACOES_INCIDENCIA_IR = {
    // INSS of the month, vacation, 13th salary, notice and self-employed payment
    "9.010.0.0", "9.010.0.1", "9.010.0.2", "9.010.0.3", "9.010.0.4", "9.010.0.6", "9.010.0.7", "9.010.0.8",
    // alimony
    "2.001.1.0", "2.001.1.1", "2.002.1.0", "2.002.1.1", "1.040.0.0", "1.040.0.1", "0.030.0.0", "0.030.0.1", "0.601.8.0",
    "0.601.8.1", "3.001.8.0", "3.001.8.1", "4.001.8.0", "4.001.8.1", "5.001.8.0", "5.001.8.1", "6.001.8.0", "6.001.8.1",
    // private pension and FAPI
    "0.030.1.2", "0.030.1.3"};

bool ClassificacaoIncidenciaIR(const std::string &prNivel4) {
    return std::find(C_CLASSIFICACOES_INCIDENCIA_IR.begin(), C_CLASSIFICACOES_INCIDENCIA_IR.end(), prNivel4) !=
           C_CLASSIFICACOES_INCIDENCIA_IR.end();
}

bool ComparaClassificacoes(const std::string &prClassificacao, const std::string &prClasse) {
    // The class must be a text prefix of the classification that ends where a level ends.
    if (prClasse.empty() || prClassificacao.compare(0, prClasse.size(), prClasse) != 0)
        return false;
    return prClassificacao.size() == prClasse.size() || prClassificacao[prClasse.size()] == '.' ||
           prClasse.back() == '.';
}

bool IsMensalidadeSindical(const std::string &prClassificacao) {
    return ComparaClassificacoes(prClassificacao, "0.070.0");
}
bool IsContribuicaoSindical(const std::string &prClassificacao) {
    return ComparaClassificacoes(prClassificacao, "0.070.2");
}
bool IsTaxaAssistencial(const std::string &prClassificacao) {
    return ComparaClassificacoes(prClassificacao, "0.070.3");
}
bool IsContribuicaoConfederativa(const std::string &prClassificacao) {
    return ComparaClassificacoes(prClassificacao, "0.070.4");
}
bool IsReversaoSalarial(const std::string &prClassificacao) {
    return ComparaClassificacoes(prClassificacao, "0.070.5");
}

} // namespace folha

namespace folha {

namespace {
//! A date as the quoted month/day/year text of statements.
std::string DataSQL(TDateTime prData) {
    int ano, mes, dia;
    prData.DecodeDate(ano, mes, dia);
    char texto[40]; // room for any int the compiler imagines
    std::snprintf(texto, sizeof texto, "'%02d/%02d/%04d'", mes, dia, ano);
    return texto;
}
} // namespace

std::string GetFiltroColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim) {
    const std::string periodo = DataSQL(prInicio) + "," + DataSQL(prFim) + ")";
    switch (prSituacao) {
    case TSituacaoFuncionario::tcSomenteAtivos: return " sp_somente_ativos(" + periodo;
    case TSituacaoFuncionario::tcSomenteDemitidos: return " sp_somente_demitidos(" + DataSQL(prFim) + ")";
    case TSituacaoFuncionario::tcSomenteAdmMes: return " sp_somente_admitidos_mes(" + periodo;
    case TSituacaoFuncionario::tcSomenteDemMes: return " sp_somente_demitidos_mes(" + periodo;
    case TSituacaoFuncionario::tcAtivosSemDemitidosMes: return " sp_ativos_sem_demitidos_mes(" + periodo;
    case TSituacaoFuncionario::tcAtivosSemDemComTransf: return " sp_ati_sem_dem_com_transf(" + periodo;
    case TSituacaoFuncionario::tcAtivosSemAfastMesInteiro: return " sp_ati_sem_afast_mes_int(" + periodo;
    case TSituacaoFuncionario::tcAfastadosMesInteiro: return " sp_afastados_mes_inteiro(" + periodo;
    default: return "";
    }
}

std::string GetFiltroFromColaboradores(TSituacaoFuncionario prSituacao, TDateTime prInicio, TDateTime prFim,
                                       const std::string &prCondEmpresa) {
    const std::string procedimento = GetFiltroColaboradores(prSituacao, prInicio, prFim);
    std::string sql = "select SIT.BDCODEMP, SIT.BDCODCOL from " +
                      (procedimento.empty() ? std::string("QRH_EMP_TCOLCON") : procedimento.substr(1)) + " SIT";
    // The condition names its column unqualified: the statement reads one source.
    if (!Trim(prCondEmpresa).empty())
        sql += " where " + prCondEmpresa;
    return sql;
}

std::string GetFiltroMesColaboradores(TSituacaoFuncionario prSituacao, int prRef) {
    return GetFiltroColaboradores(prSituacao, PrimeiroDiaMes(prRef), UltimoDiaMes(prRef));
}

std::string GetJoinFiltroMesColaboradores(TSituacaoFuncionario prSituacao, int prRef, const std::string &prAlias,
                                          const std::string &prAliasExterno) {
    const std::string filtro = GetFiltroMesColaboradores(prSituacao, prRef);
    if (filtro.empty())
        return "";
    // The procedures give one row per contract, so that the join never repeats the rows it filters.
    return " join" + filtro + " " + prAlias + " on (" + prAlias + ".BDCODEMP = " + prAliasExterno + ".BDCODEMP and " +
           prAlias + ".BDCODCOL = " + prAliasExterno + ".BDCODCOL)";
}

} // namespace folha
