<?xml version="1.0" encoding="UTF-8"?>
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="UTF-8" indent="yes"/>

  <!-- The statements data file of the accounting module. -->
  <xsl:variable name="data" select="document(/report/@data)/xbrl"/>

  <xsl:template match="/report">
    <html>
      <head>
        <meta charset="UTF-8"/>
        <title><xsl:call-template name="title"/></title>
        <style>
          @page { size: A4; margin: 15mm 12mm; }
          body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 10pt; color: #1a1a1a; margin: 12px; }
          h1 { font-size: 15pt; margin: 0 0 4px 0; color: #14327f; }
          .header { border-bottom: 2px solid #14327f; padding-bottom: 6px; margin-bottom: 12px; }
          .header p { margin: 1px 0; }
          .enterprise { font-weight: bold; font-size: 11pt; }
          table { border-collapse: collapse; width: 100%; margin-bottom: 10px; page-break-inside: auto; }
          tr { page-break-inside: avoid; }
          th { background: #dde7f7; border: 1px solid #9fb3d6; padding: 3px 5px; font-weight: bold; text-align: center; }
          td { border: 1px solid #c8d3e6; padding: 2px 5px; vertical-align: top; }
          td.amount { text-align: right; white-space: nowrap; }
          td.date { white-space: nowrap; }
          tr.account td { background: #eef3fb; font-weight: bold; }
          tr.opening td, tr.final td { font-style: italic; }
          tr.total td, tr.totals td { font-weight: bold; background: #f4f6fa; }
          .empty { color: #666666; font-style: italic; }
        </style>
      </head>
      <body>
        <div class="header">
          <h1><xsl:call-template name="title"/></h1>
          <p class="enterprise"><xsl:value-of select="@enterprise"/></p>
          <p><xsl:value-of select="@enterpriseAddress"/></p>
          <p>N° d'identification : <xsl:value-of select="@enterpriseID"/></p>
          <p>Exercice <xsl:value-of select="@currentYear"/> &#8212; Période du <xsl:value-of select="$data/@velUserStartDate"/> au <xsl:value-of select="$data/@velUserLimitDate"/></p>
        </div>
        <xsl:choose>
          <xsl:when test="@type = 'gl'"><xsl:apply-templates select="$data/gl"/></xsl:when>
          <xsl:when test="@type = 'balance'"><xsl:apply-templates select="$data/balance"/></xsl:when>
          <xsl:when test="@type = 'balance_age'"><xsl:apply-templates select="$data/balance_age"/></xsl:when>
        </xsl:choose>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="title">
    <xsl:choose>
      <xsl:when test="/report/@type = 'gl'">Grand livre</xsl:when>
      <xsl:when test="/report/@type = 'balance'">Balance générale</xsl:when>
      <xsl:otherwise>Balance âgée</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- An amount in the debit and the credit columns by its side. -->
  <xsl:template name="sides">
    <xsl:param name="side"/>
    <xsl:param name="amount"/>
    <td class="amount"><xsl:if test="$side = 'SOLDE_DEBITEUR' or $side = 'DEBIT'"><xsl:value-of select="$amount"/></xsl:if></td>
    <td class="amount"><xsl:if test="$side = 'SOLDE_CREDITEUR' or $side = 'CREDIT'"><xsl:value-of select="$amount"/></xsl:if></td>
  </xsl:template>

  <xsl:template name="side-name">
    <xsl:param name="side"/>
    <xsl:choose>
      <xsl:when test="$side = 'SOLDE_DEBITEUR'">débiteur</xsl:when>
      <xsl:when test="$side = 'SOLDE_CREDITEUR'">créditeur</xsl:when>
      <xsl:otherwise>nul</xsl:otherwise>
    </xsl:choose>
  </xsl:template>

  <!-- A row of a label, a debit and a credit amount. -->
  <xsl:template name="row">
    <xsl:param name="class"/>
    <xsl:param name="label"/>
    <xsl:param name="debit"/>
    <xsl:param name="credit"/>
    <tr class="{$class}">
      <td><xsl:value-of select="$label"/></td>
      <td class="amount"><xsl:value-of select="$debit"/></td>
      <td class="amount"><xsl:value-of select="$credit"/></td>
    </tr>
  </xsl:template>

  <xsl:template name="no-account">
    <p class="empty">Aucun compte pour cette période.</p>
  </xsl:template>

  <!-- The general ledger: per account its opening, its operations, its final balance. -->
  <xsl:template match="gl">
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <xsl:if test="compte">
      <table>
        <tr><th>Date</th><th>Libellé</th><th>Débit</th><th>Crédit</th></tr>
        <xsl:for-each select="compte">
          <tr class="account"><td colspan="4"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
          <tr class="opening">
            <td class="date"><xsl:value-of select="@dateSoldeANouveau"/></td>
            <td>Solde à nouveau</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeANouveau"/>
              <xsl:with-param name="amount" select="@soldeANouveau"/>
            </xsl:call-template>
          </tr>
          <xsl:for-each select="operation">
            <tr>
              <td class="date"><xsl:value-of select="@date"/></td>
              <td><xsl:value-of select="@label"/></td>
              <xsl:call-template name="sides">
                <xsl:with-param name="side" select="@mouvementType"/>
                <xsl:with-param name="amount" select="@value"/>
              </xsl:call-template>
            </tr>
          </xsl:for-each>
          <tr class="final">
            <td></td>
            <td>Solde final (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
            <xsl:call-template name="sides">
              <xsl:with-param name="side" select="@typeSoldeFinal"/>
              <xsl:with-param name="amount" select="@soldeFinal"/>
            </xsl:call-template>
          </tr>
          <tr class="total">
            <td></td>
            <td>Total</td>
            <td class="amount"><xsl:value-of select="@total"/></td>
            <td class="amount"><xsl:value-of select="@total"/></td>
          </tr>
        </xsl:for-each>
      </table>
    </xsl:if>
  </xsl:template>

  <!-- The trial balance: opening, movements and final balance of each account, and totals. -->
  <xsl:template match="balance">
    <table>
      <tr>
        <th rowspan="2">Compte</th><th rowspan="2">Intitulé</th>
        <th colspan="2">Solde à nouveau</th><th colspan="2">Mouvements de la période</th><th colspan="2">Solde final</th>
      </tr>
      <tr><th>Débit</th><th>Crédit</th><th>Débit</th><th>Crédit</th><th>Débit</th><th>Crédit</th></tr>
      <xsl:for-each select="compte">
        <tr>
          <td><xsl:value-of select="@number"/></td>
          <td><xsl:value-of select="@name"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
          <td class="amount"><xsl:value-of select="@totalDebit"/></td>
          <td class="amount"><xsl:value-of select="@totalCredit"/></td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
      <tr class="totals">
        <td colspan="2">Totaux</td>
        <td class="amount" id="totalSoldeInitialDebit"><xsl:value-of select="@totalSoldeInitialDebit"/></td>
        <td class="amount" id="totalSoldeInitialCredit"><xsl:value-of select="@totalSoldeInitialCredit"/></td>
        <td class="amount" id="totalMouvementDebit"><xsl:value-of select="@totalMouvementDebit"/></td>
        <td class="amount" id="totalMouvementCredit"><xsl:value-of select="@totalMouvementCredit"/></td>
        <td class="amount" id="totalSoldeFinalDebit"><xsl:value-of select="@totalSoldeFinalDebit"/></td>
        <td class="amount" id="totalSoldeFinalCredit"><xsl:value-of select="@totalSoldeFinalCredit"/></td>
      </tr>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
  </xsl:template>

  <!-- The aged balance: per account its movements month by month; the month totals, the
       opening and final totals. -->
  <xsl:template match="balance_age">
    <table>
      <tr><th>Mois</th><th>Débit</th><th>Crédit</th></tr>
      <xsl:for-each select="compte">
        <tr class="account"><td colspan="3"><xsl:value-of select="@number"/> &#8212; <xsl:value-of select="@name"/></td></tr>
        <tr class="opening">
          <td>Solde à nouveau</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeANouveau"/>
            <xsl:with-param name="amount" select="@soldeANouveau"/>
          </xsl:call-template>
        </tr>
        <xsl:for-each select="periode">
          <xsl:call-template name="row">
            <xsl:with-param name="label" select="@name"/>
            <xsl:with-param name="debit" select="@totalDebit"/>
            <xsl:with-param name="credit" select="@totalCredit"/>
          </xsl:call-template>
        </xsl:for-each>
        <xsl:call-template name="row">
          <xsl:with-param name="class">total</xsl:with-param>
          <xsl:with-param name="label">Total</xsl:with-param>
          <xsl:with-param name="debit" select="@totalDebit"/>
          <xsl:with-param name="credit" select="@totalCredit"/>
        </xsl:call-template>
        <tr class="final">
          <td>Solde final (<xsl:call-template name="side-name"><xsl:with-param name="side" select="@typeSoldeFinal"/></xsl:call-template>)</td>
          <xsl:call-template name="sides">
            <xsl:with-param name="side" select="@typeSoldeFinal"/>
            <xsl:with-param name="amount" select="@soldeFinal"/>
          </xsl:call-template>
        </tr>
      </xsl:for-each>
    </table>
    <xsl:if test="not(compte)"><xsl:call-template name="no-account"/></xsl:if>
    <h2>Totaux des mouvements par mois</h2>
    <table>
      <tr><th>Mois</th><th>Débit</th><th>Crédit</th></tr>
      <xsl:call-template name="row">
        <xsl:with-param name="class">opening</xsl:with-param>
        <xsl:with-param name="label">Solde à nouveau</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeInitialDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeInitialCredit"/>
      </xsl:call-template>
      <xsl:for-each select="periode">
        <xsl:call-template name="row">
          <xsl:with-param name="label" select="@name"/>
          <xsl:with-param name="debit" select="@totalMouvementDebit"/>
          <xsl:with-param name="credit" select="@totalMouvementCredit"/>
        </xsl:call-template>
      </xsl:for-each>
      <xsl:call-template name="row">
        <xsl:with-param name="class">totals</xsl:with-param>
        <xsl:with-param name="label">Solde final</xsl:with-param>
        <xsl:with-param name="debit" select="@totalSoldeFinalDebit"/>
        <xsl:with-param name="credit" select="@totalSoldeFinalCredit"/>
      </xsl:call-template>
    </table>
  </xsl:template>
</xsl:stylesheet>
