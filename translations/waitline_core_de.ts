<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Case</name>
    <message>
        <source>The case could not be saved to &quot;%1&quot;: %2.</source>
        <translation>Der Fall konnte nicht unter „%1“ gespeichert werden: %2.</translation>
    </message>
    <message>
        <source>it is a folder, not a case file</source>
        <translation>es ist ein Ordner, keine Falldatei</translation>
    </message>
    <message>
        <source>it is not a regular file, so it is not replaced</source>
        <translation>es ist keine gewöhnliche Datei und wird daher nicht ersetzt</translation>
    </message>
    <message>
        <source>the new version could not be given the group %1 of the file it replaces, whose members would lose their access to it: %2</source>
        <translation>die neue Fassung konnte nicht der Gruppe %1 der ersetzten Datei zugeordnet werden, deren Mitglieder sonst ihren Zugriff darauf verlören: %2</translation>
    </message>
    <message>
        <source>the previous version could not be kept as &quot;%1&quot;: %2</source>
        <translation>die vorige Fassung konnte nicht als „%1“ aufbewahrt werden: %2</translation>
    </message>
    <message>
        <source>: row %1 of the Customer/Job Classes table, column &quot;%2&quot;.</source>
        <translation>: Zeile %1 der Tabelle Kunden-/Auftragsklassen, Spalte „%2“.</translation>
    </message>
    <message>
        <source>: row %1 of the Servers table, column &quot;%2&quot;.</source>
        <translation>: Zeile %1 der Tabelle Bediener, Spalte „%2“.</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; could not be opened: %2.</source>
        <translation>Die Falldatei „%1“ konnte nicht geöffnet werden: %2.</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; could not be read: %2.</source>
        <translation>Die Falldatei „%1“ konnte nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; is a folder, not a case file.</source>
        <translation>Die Falldatei „%1“ ist ein Ordner, keine Falldatei.</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; is not a regular file, so it is not read as a case.</source>
        <translation>Die Falldatei „%1“ ist keine gewöhnliche Datei und wird daher nicht als Fall gelesen.</translation>
    </message>
    <message>
        <source>The case file &quot;%1&quot; is larger than %2 MB; a case file is never that large, so it is not read.</source>
        <translation>Die Falldatei „%1“ ist größer als %2 MB; so groß ist eine Falldatei nie, daher wird sie nicht gelesen.</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a Waitline case file</source>
        <translation>„%1“ ist keine Waitline-Falldatei</translation>
    </message>
    <message>
        <source>The case could not be saved to &quot;%1&quot;: it would take %2 MB, more than the %3 MB a case file may have, so it could not be opened again. The file was left as it was.</source>
        <translation>Der Fall konnte nicht unter „%1“ gespeichert werden: er bräuchte %2 MB, mehr als die %3 MB, die eine Falldatei haben darf, und ließe sich daher nicht wieder öffnen. Die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>, and the row shows %1 in its place</source>
        <translation>, und die Zeile zeigt stattdessen %1</translation>
    </message>
    <message>
        <source>The case file holds &apos;%1&apos; for row %2 of the Customer/Job Classes table, column &quot;%3&quot;: that number is too small%4. Type the value you mean in the row&apos;s dialog.</source>
        <translation>Die Falldatei enthält „%1“ für Zeile %2 der Tabelle Kunden-/Auftragsklassen, Spalte „%3“: diese Zahl ist zu klein%4. Geben Sie den gemeinten Wert im Dialog der Zeile ein.</translation>
    </message>
    <message>
        <source>The case file holds &apos;%1&apos; for row %2 of the Customer/Job Classes table, column &quot;%3&quot;: that number is too large%4. Type the value you mean in the row&apos;s dialog.</source>
        <translation>Die Falldatei enthält „%1“ für Zeile %2 der Tabelle Kunden-/Auftragsklassen, Spalte „%3“: diese Zahl ist zu groß%4. Geben Sie den gemeinten Wert im Dialog der Zeile ein.</translation>
    </message>
    <message>
        <source>The case file holds &apos;%1&apos; for row %2 of the Servers table, column &quot;%3&quot;: that number is too small%4. Type the value you mean in the row&apos;s dialog.</source>
        <translation>Die Falldatei enthält „%1“ für Zeile %2 der Tabelle Bediener, Spalte „%3“: diese Zahl ist zu klein%4. Geben Sie den gemeinten Wert im Dialog der Zeile ein.</translation>
    </message>
    <message>
        <source>The case file holds &apos;%1&apos; for row %2 of the Servers table, column &quot;%3&quot;: that number is too large%4. Type the value you mean in the row&apos;s dialog.</source>
        <translation>Die Falldatei enthält „%1“ für Zeile %2 der Tabelle Bediener, Spalte „%3“: diese Zahl ist zu groß%4. Geben Sie den gemeinten Wert im Dialog der Zeile ein.</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Ankunfts-</translation>
    </message>
    <message>
        <source>Avg. time</source>
        <translation>Mittl. Zeit</translation>
    </message>
    <message>
        <source>CV</source>
        <translation>VK</translation>
    </message>
    <message>
        <source>Max wait</source>
        <translation>Max. Warte-</translation>
    </message>
    <message>
        <source>Proft per</source>
        <translation>Gewinn je</translation>
    </message>
    <message>
        <source>Cost of</source>
        <translation>Kosten je</translation>
    </message>
    <message>
        <source>Cost/time of</source>
        <translation>Kosten/Zeit</translation>
    </message>
    <message>
        <source>Patience</source>
        <translation>Geduld</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>dist. type</source>
        <translation>verteilung</translation>
    </message>
    <message>
        <source>between arrivals</source>
        <translation>zw. Ankünften</translation>
    </message>
    <message>
        <source>time</source>
        <translation>zeit</translation>
    </message>
    <message>
        <source>processed job</source>
        <translation>bed. Auftrag</translation>
    </message>
    <message>
        <source>giveup</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>waiting</source>
        <translation>des Wartens</translation>
    </message>
    <message>
        <source>Server #</source>
        <translation>Bediener Nr.</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Bedien-</translation>
    </message>
    <message>
        <source>Mean process</source>
        <translation>Mittl. Bedien-</translation>
    </message>
    <message>
        <source>Cost per</source>
        <translation>Kosten je</translation>
    </message>
    <message>
        <source>Selection</source>
        <translation>Auswahl-</translation>
    </message>
    <message>
        <source>Shifts</source>
        <translation>Schichten</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>At closing</source>
        <translation>Bei Schluss</translation>
    </message>
    <message>
        <source>Distribution</source>
        <translation>verteilung</translation>
    </message>
    <message>
        <source>time unit</source>
        <translation>Zeiteinheit</translation>
    </message>
    <message>
        <source>protocol</source>
        <translation>regel</translation>
    </message>
    <message>
        <source>it has no period</source>
        <translation>es ist keine Periode angegeben</translation>
    </message>
    <message>
        <source>period %1, &quot;%2&quot;, is not an hour and a factor such as 8:1.5</source>
        <translation>Periode %1, „%2“, ist keine Stunde mit Faktor wie 8:1.5</translation>
    </message>
    <message>
        <source>period %1 starts outside the day (hours from 0 to below 24)</source>
        <translation>Periode %1 beginnt außerhalb des Tages (Stunden von 0 bis unter 24)</translation>
    </message>
    <message>
        <source>period %1 does not start after the one before it</source>
        <translation>Periode %1 beginnt nicht nach der vorigen</translation>
    </message>
    <message>
        <source>period %1 has a negative factor</source>
        <translation>Periode %1 hat einen negativen Faktor</translation>
    </message>
    <message>
        <source>period %1 has a factor above %2</source>
        <translation>Periode %1 hat einen Faktor über %2</translation>
    </message>
    <message>
        <source>every factor is 0, so nobody would ever arrive</source>
        <translation>jeder Faktor ist 0, es käme also niemand an</translation>
    </message>
    <message>
        <source>1 period</source>
        <translation>1 Periode</translation>
    </message>
    <message>
        <source>%1 periods</source>
        <translation>%1 Perioden</translation>
    </message>
    <message>
        <source>A class needs a letter: choose one in the Class box or type one.</source>
        <translation>Eine Klasse braucht einen Buchstaben: Wählen Sie einen im Feld „Klasse“ oder tippen Sie einen ein.</translation>
    </message>
    <message>
        <source>This profile cannot be used: %1.</source>
        <translation>Dieses Profil kann nicht verwendet werden: %1.</translation>
    </message>
    <message>
        <source>The shift in row %1%2.</source>
        <translation>Die Schicht in Zeile %1%2.</translation>
    </message>
    <message>
        <source>Enter Class name here</source>
        <translation>Klassennamen hier eingeben</translation>
    </message>
    <message>
        <source>Enter server name</source>
        <translation>Bedienernamen eingeben</translation>
    </message>
    <message>
        <source>the line of server %1 in row %2 of the Servers table</source>
        <translation>Bediener %1 (Eintrag in Zeile %2 der Tabelle Bediener)</translation>
    </message>
    <message>
        <source>The %1 distribution of %2 needs a CV %3; its CV cell is empty.</source>
        <translation>Die Verteilung %1 von %2 braucht einen VK, der %3 ist; die VK-Zelle ist leer.</translation>
    </message>
    <message>
        <source>The CV of %1 %2 for the %3 distribution.</source>
        <translation>Für die Verteilung %3 gilt: Der VK von %1 %2.</translation>
    </message>
    <message>
        <source>The CV of %1 must be at least %2 for the %3 distribution.</source>
        <translation>Für die Verteilung %3 muss der VK von %1 mindestens %2 sein.</translation>
    </message>
    <message>
        <source>The CV of %1 must be at most %2 for the %3 distribution.</source>
        <translation>Für die Verteilung %3 darf der VK von %1 höchstens %2 sein.</translation>
    </message>
    <message>
        <source>The arrival distribution %1 of %2 is not one of %3.</source>
        <translation>Die Ankunftsverteilung %1 von %2 ist keine der Verteilungen %3.</translation>
    </message>
    <message>
        <source>The average time between arrivals of %1 must be greater than 0.</source>
        <translation>Die mittlere Zwischenankunftszeit von %1 muss größer als 0 sein.</translation>
    </message>
    <message>
        <source>The maximum wait time of %1 must not be negative.</source>
        <translation>Die maximale Wartezeit von %1 darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>The patience %1 of %2 is not one of %3.</source>
        <translation>Die Geduld %1 von %2 ist keine der Arten %3.</translation>
    </message>
    <message>
        <source>The arrival profile %1 of %2 cannot be used: %3.</source>
        <translation>Das Ankunftsprofil %1 von %2 kann nicht verwendet werden: %3.</translation>
    </message>
    <message>
        <source>The classes in rows %1 and %2 of the Customer/Job Classes table both use the letter %3; every class needs a letter of its own.</source>
        <translation>Die Klassen in den Zeilen %1 und %2 der Tabelle Kunden-/Auftragsklassen haben beide den Buchstaben %3; jede Klasse braucht einen eigenen Buchstaben.</translation>
    </message>
    <message>
        <source>The line of server %1 in row %2 of the Servers table has no class; choose the class it serves.</source>
        <translation>Der Eintrag von Bediener %1 in Zeile %2 der Tabelle Bediener hat keine Klasse; wählen Sie die Klasse, die er bedient.</translation>
    </message>
    <message>
        <source>The process distribution %1 of %2 is not one of %3.</source>
        <translation>Die Bedienzeitverteilung %1 von %2 ist keine der Verteilungen %3.</translation>
    </message>
    <message>
        <source>The mean process time of %1 must not be negative.</source>
        <translation>Die mittlere Bedienzeit von %1 darf nicht negativ sein.</translation>
    </message>
    <message>
        <source>The shifts %1 of %2 cannot be used: %3.</source>
        <translation>Die Schichten %1 von %2 können nicht verwendet werden: %3.</translation>
    </message>
    <message>
        <source>The closing %1 of %2 is not one of &quot;Serve&quot; (the jobs waiting at the end of the day&apos;s last shift are served in overtime) and &quot;Leave&quot; (they leave as given up).</source>
        <translation>Der Schichtschluss %1 von %2 ist weder „Serve“ (die am Ende der letzten Schicht des Tages wartenden Aufträge werden in Überstunden bedient) noch „Leave“ (sie gehen als aufgegeben).</translation>
    </message>
    <message>
        <source>The agents %1 of %2 must be a whole number from 1 to %3.</source>
        <translation>Die Agentenzahl %1 von %2 muss eine ganze Zahl von 1 bis %3 sein.</translation>
    </message>
    <message>
        <source>class %1 (row %2 of the Customer/Job Classes table)</source>
        <translation>Klasse %1 (Zeile %2 der Tabelle Kunden-/Auftragsklassen)</translation>
    </message>
    <message>
        <source>The run length is empty; type the length in the chosen time unit.</source>
        <translation>Die Simulationsdauer ist leer; geben Sie die Dauer in der gewählten Zeiteinheit ein.</translation>
    </message>
    <message>
        <source>The run length &apos;%1&apos; is too large a number; type a smaller length in the chosen time unit.</source>
        <translation>Die Simulationsdauer „%1“ ist eine zu große Zahl; geben Sie eine kürzere Dauer in der gewählten Zeiteinheit ein.</translation>
    </message>
    <message>
        <source>The run length &apos;%1&apos; is not a number; type the length in the chosen time unit.</source>
        <translation>Die Simulationsdauer „%1“ ist keine Zahl; geben Sie die Dauer in der gewählten Zeiteinheit ein.</translation>
    </message>
    <message>
        <source>The run length &apos;%1&apos; is not greater than 0; type a length greater than 0 in the chosen time unit.</source>
        <translation>Die Simulationsdauer „%1“ ist nicht größer als 0; geben Sie eine Dauer größer als 0 in der gewählten Zeiteinheit ein.</translation>
    </message>
    <message>
        <source>bytes</source>
        <translation>Byte</translation>
    </message>
    <message>
        <source>Time cannot advance: the average time between arrivals of %1, %2 divided by its arrival profile&apos;s largest factor %3, %4, is too small to change the clock at the run length %5, so the run would never end. Give a shorter run length or a longer average time between arrivals.</source>
        <translation>Die Zeit kann nicht fortschreiten: Die mittlere Zwischenankunftszeit von %1, %2, geteilt durch den größten Faktor ihres Ankunftsprofils %3, also %4, ist zu klein, um die Uhr bei der Simulationsdauer %5 noch weiterzustellen; der Lauf würde nie enden. Geben Sie eine kürzere Simulationsdauer oder eine längere mittlere Zwischenankunftszeit an.</translation>
    </message>
    <message>
        <source>Time cannot advance: the average time between arrivals of %1, %2, is too small to change the clock at the run length %3, so the run would never end. Give a shorter run length or a longer average time between arrivals.</source>
        <translation>Die Zeit kann nicht fortschreiten: Die mittlere Zwischenankunftszeit von %1, %2, ist zu klein, um die Uhr bei der Simulationsdauer %3 noch weiterzustellen; der Lauf würde nie enden. Geben Sie eine kürzere Simulationsdauer oder eine längere mittlere Zwischenankunftszeit an.</translation>
    </message>
    <message>
        <source>, and %1 runs side by side need %2</source>
        <translation>, und %1 Läufe nebeneinander brauchen %2</translation>
    </message>
    <message>
        <source>times its arrival profile&apos;s average factor, </source>
        <translation>mal dem mittleren Faktor ihres Ankunftsprofils, </translation>
    </message>
    <message>
        <source>, or fewer threads.</source>
        <translation>, oder weniger Threads.</translation>
    </message>
    <message>
        <source>The run would make about %1 jobs (the run length divided by each class&apos;s average time between arrivals, %2summed); at about %3 bytes kept for each finished job that needs about %4%5, more than the %6 of memory available on this machine. Give a shorter run length, at most about %7%8</source>
        <translation>Der Lauf würde etwa %1 Aufträge erzeugen (die Simulationsdauer geteilt durch die mittlere Zwischenankunftszeit jeder Klasse, %2summiert); bei etwa %3 Byte, die für jeden fertigen Auftrag gehalten werden, braucht das etwa %4%5, mehr als die %6 Arbeitsspeicher, die auf diesem Rechner frei sind. Geben Sie eine kürzere Simulationsdauer an, höchstens etwa %7%8</translation>
    </message>
    <message>
        <source>The run would make about %1 jobs (the run length divided by each class&apos;s average time between arrivals, %2summed); at about %3 bytes written for each finished job that needs about %4%5, more than the %6 free on the disk of the detail file. Give a shorter run length, at most about %7%8</source>
        <translation>Der Lauf würde etwa %1 Aufträge erzeugen (die Simulationsdauer geteilt durch die mittlere Zwischenankunftszeit jeder Klasse, %2summiert); bei etwa %3 Byte, die für jeden fertigen Auftrag geschrieben werden, braucht das etwa %4%5, mehr als die %6, die auf dem Datenträger der Detaildatei frei sind. Geben Sie eine kürzere Simulationsdauer an, höchstens etwa %7%8</translation>
    </message>
    <message>
        <source>shift %1%2</source>
        <translation>Schicht %1%2</translation>
    </message>
    <message>
        <source>it has no shift</source>
        <translation>es ist keine Schicht angegeben</translation>
    </message>
    <message>
        <source> has no shift</source>
        <translation> enthält keine Schicht</translation>
    </message>
    <message>
        <source>, &quot;%1&quot;, is not a start and an end hour such as 8-12</source>
        <translation>, „%1“, ist keine Anfangs- und Endstunde wie 8-12</translation>
    </message>
    <message>
        <source> lies outside the day (hours from 0 to 24)</source>
        <translation> liegt außerhalb des Tages (Stunden von 0 bis 24)</translation>
    </message>
    <message>
        <source> does not end after it starts</source>
        <translation> endet nicht nach ihrem Beginn</translation>
    </message>
    <message>
        <source> does not start after the one before it ends</source>
        <translation> beginnt nicht nach dem Ende der vorigen</translation>
    </message>
    <message>
        <source> overlaps shift %1</source>
        <translation> überschneidet sich mit Schicht %1</translation>
    </message>
    <message>
        <source>1 shift</source>
        <translation>1 Schicht</translation>
    </message>
    <message>
        <source>%1 shifts</source>
        <translation>%1 Schichten</translation>
    </message>
    <message>
        <source>The seed %1 in %2 is not a whole number from 0 to 18446744073709551615; leave it empty to seed every run from the clock.</source>
        <translation>Der Startwert %1 in %2 ist keine ganze Zahl von 0 bis 18446744073709551615; lassen Sie das Feld leer, damit jeder Lauf seinen Startwert von der Uhr erhält.</translation>
    </message>
    <message>
        <source>The number of replications %1 in %2 is not a whole number from 1 to 1000000 or &quot;%3&quot;.</source>
        <translation>Die Zahl der Replikationen %1 in %2 ist weder eine ganze Zahl von 1 bis 1000000 noch „%3“.</translation>
    </message>
    <message>
        <source>The warm-up %1 in %2 is not a time of 0 or more; give it in the case&apos;s time unit, such as 60.</source>
        <translation>Die Einschwingphase %1 in %2 ist keine Zeit von 0 oder mehr; geben Sie sie in der Zeiteinheit des Falls an, etwa 60.</translation>
    </message>
    <message>
        <source>The warm-up %1 in %2 is not shorter than the run length %3, so nothing would be measured; give a shorter warm-up or a longer run.</source>
        <translation>Die Einschwingphase %1 in %2 ist nicht kürzer als die Simulationsdauer %3, es würde also nichts gemessen; geben Sie eine kürzere Einschwingphase oder einen längeren Lauf an.</translation>
    </message>
    <message>
        <source>the Seed box</source>
        <translation>dem Feld „Startwert“</translation>
    </message>
    <message>
        <source>the Replications box</source>
        <translation>dem Feld „Replikationen“</translation>
    </message>
    <message>
        <source>the Warm-up box</source>
        <translation>dem Feld „Einschwingphase“</translation>
    </message>
</context>
<context>
    <name>Engine</name>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>at least %1</source>
        <translation>mindestens %1</translation>
    </message>
    <message>
        <source>greater than %1</source>
        <translation>größer als %1</translation>
    </message>
    <message>
        <source>must be %1</source>
        <translation>muss %1 sein</translation>
    </message>
    <message>
        <source>Job class, then wait time</source>
        <translation>Auftragsklasse, dann Wartezeit</translation>
    </message>
    <message>
        <source>Wait time, then job class</source>
        <translation>Wartezeit, dann Auftragsklasse</translation>
    </message>
    <message>
        <source>Time cannot advance: the clock stayed at %1 of the run length %2 for %3 events, so the run would never end and was stopped (the case&apos;s times are too small for the clock there: give longer times or a shorter run length)</source>
        <translation>Die Zeit kann nicht fortschreiten: Die Uhr blieb %3 Ereignisse lang bei %1 der Simulationsdauer %2 stehen; der Lauf würde nie enden und wurde angehalten (die Zeiten des Falls sind dort zu klein für die Uhr: geben Sie längere Zeiten oder eine kürzere Simulationsdauer an)</translation>
    </message>
    <message>
        <source>Time cannot advance: a time that is no number came up at %1 of the run length %2, so the run was stopped (a value of the case is out of range for its distribution)</source>
        <translation>Die Zeit kann nicht fortschreiten: Bei %1 der Simulationsdauer %2 trat eine Zeit auf, die keine Zahl ist; der Lauf wurde daher angehalten (ein Wert des Falls liegt außerhalb des Bereichs seiner Verteilung)</translation>
    </message>
    <message>
        <source>24 hour days</source>
        <translation>24-Stunden-Tage</translation>
    </message>
    <message>
        <source>days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>8 hour days</source>
        <translation>8-Stunden-Tage</translation>
    </message>
    <message>
        <source>8-hour days</source>
        <translation>8-Stunden-Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>seconds</source>
        <translation>Sekunden</translation>
    </message>
</context>
<context>
    <name>Platform</name>
    <message>
        <source>&apos;%1&apos; is not a valid floating point value</source>
        <translation>„%1“ ist keine gültige Gleitkommazahl</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>„%1“ ist keine gültige ganze Zahl</translation>
    </message>
</context>
<context>
    <name>Results</name>
    <message>
        <source>Avg. # being processed</source>
        <translation>Mittl. Anzahl in Bedienung</translation>
    </message>
    <message>
        <source>Avg # waiting</source>
        <translation>Mittl. Anzahl wartend</translation>
    </message>
    <message>
        <source>Avg # in system</source>
        <translation>Mittl. Anzahl im System</translation>
    </message>
    <message>
        <source>Avg process time</source>
        <translation>Mittl. Bedienzeit</translation>
    </message>
    <message>
        <source>Avg waiting time</source>
        <translation>Mittl. Wartezeit</translation>
    </message>
    <message>
        <source>Avg time in system</source>
        <translation>Mittl. Verweilzeit im System</translation>
    </message>
    <message>
        <source>Prob of 0 customers being processed</source>
        <translation>Wahrsch. für 0 Kunden in Bedienung</translation>
    </message>
    <message>
        <source>Prob of 0 customers waiting</source>
        <translation>Wahrsch. für 0 wartende Kunden</translation>
    </message>
    <message>
        <source>Total profit from processed jobs</source>
        <translation>Gesamtgewinn aus bedienten Aufträgen</translation>
    </message>
    <message>
        <source>Total cost of give-ups</source>
        <translation>Gesamtkosten der Abbrüche</translation>
    </message>
    <message>
        <source>Total cost of waiting for service</source>
        <translation>Gesamtkosten des Wartens auf Bedienung</translation>
    </message>
    <message>
        <source>Total server cost</source>
        <translation>Gesamtkosten der Bediener</translation>
    </message>
    <message>
        <source>Total Profit/loss per unit time</source>
        <translation>Gewinn/Verlust je Zeiteinheit</translation>
    </message>
    <message>
        <source>By Hour of Day (over all days of the run)</source>
        <translation>Nach Tagesstunde (über alle Tage des Laufs)</translation>
    </message>
    <message>
        <source>Hour</source>
        <translation>Stunde</translation>
    </message>
    <message>
        <source>Arrivals per day</source>
        <translation>Ankünfte je Tag</translation>
    </message>
    <message>
        <source>Mean wait</source>
        <translation>Mittl. Wartezeit</translation>
    </message>
    <message>
        <source>Service level</source>
        <translation>Servicegrad</translation>
    </message>
    <message>
        <source>Servers on duty</source>
        <translation>Bediener im Dienst</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Klasse</translation>
    </message>
    <message>
        <source>Entered</source>
        <translation>Eingetreten</translation>
    </message>
    <message>
        <source>Departed</source>
        <translation>Abgegangen</translation>
    </message>
    <message>
        <source>Waiting</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source>System</source>
        <translation>ins System</translation>
    </message>
    <message>
        <source>Processed</source>
        <translation>Bedient</translation>
    </message>
    <message>
        <source>Gave Up</source>
        <translation>Aufgegeben</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Gesamt</translation>
    </message>
    <message>
        <source>Job #</source>
        <translation>Auftrag Nr.</translation>
    </message>
    <message>
        <source>Arrival</source>
        <translation>Ankunft</translation>
    </message>
    <message>
        <source>Wait</source>
        <translation>Wartezeit</translation>
    </message>
    <message>
        <source>Processed?</source>
        <translation>Bedient?</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Process</source>
        <translation>Bedienzeit</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Interarrival</source>
        <translation>Zwischenankunft</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>Y</source>
        <translation>J</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Warm-up</source>
        <translation>Einschwingphase</translation>
    </message>
    <message>
        <source>Probability of waiting</source>
        <translation>Wartewahrscheinlichkeit</translation>
    </message>
    <message>
        <source>Mean # waiting</source>
        <translation>Mittl. Anzahl wartend</translation>
    </message>
    <message>
        <source>Utilization</source>
        <translation>Auslastung</translation>
    </message>
    <message>
        <source>Means of %1 replications with 95% half-widths (Student t); the detail list and the charts show replication 1</source>
        <translation>Mittelwerte aus %1 Replikationen mit 95-%-Halbbreiten (Student-t); Detailliste und Diagramme zeigen Replikation 1</translation>
    </message>
    <message>
        <source>Means of %1 replications with 95% half-widths (Student t); the detail list and the charts show replication 1, the theory beside them the means</source>
        <translation>Mittelwerte aus %1 Replikationen mit 95-%-Halbbreiten (Student-t); Detailliste und Diagramme zeigen Replikation 1, die Theorie daneben die Mittelwerte</translation>
    </message>
    <message>
        <source>; stopped after %1 of %2 replications: %3</source>
        <translation>; angehalten nach %1 von %2 Replikationen: %3</translation>
    </message>
    <message>
        <source>Figure</source>
        <translation>Kennzahl</translation>
    </message>
    <message>
        <source>Theory</source>
        <translation>Theorie</translation>
    </message>
    <message>
        <source>Mean</source>
        <translation>Mittelwert</translation>
    </message>
    <message>
        <source>95% CI +/-</source>
        <translation>95-%-KI +/-</translation>
    </message>
    <message>
        <source>Difference</source>
        <translation>Abweichung</translation>
    </message>
    <message>
        <source>not known</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>95% half-width of &quot;%1&quot; within %2 of its mean (%3)</source>
        <translation>95-%-Halbbreite von „%1“ innerhalb von %2 des Mittelwerts (%3)</translation>
    </message>
    <message>
        <source>95% half-width of &quot;%1&quot; NOT within %2 of its mean (%3; the most replications allowed were run)</source>
        <translation>95-%-Halbbreite von „%1“ NICHT innerhalb von %2 des Mittelwerts (%3; die höchste zulässige Zahl an Replikationen wurde gerechnet)</translation>
    </message>
    <message>
        <source>Measured after a warm-up of %1: the jobs that arrived before it count in no figure</source>
        <translation>Gemessen nach einer Einschwingphase von %1: Die zuvor angekommenen Aufträge zählen in keiner Kennzahl</translation>
    </message>
    <message>
        <source>Stopped at %1 of %2</source>
        <translation>Angehalten bei %1 von %2</translation>
    </message>
    <message>
        <source>Server #</source>
        <translation>Bediener Nr.</translation>
    </message>
    <message>
        <source>Jobs</source>
        <translation>Aufträge</translation>
    </message>
    <message>
        <source>Busy Time</source>
        <translation>Belegtzeit</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>On duty</source>
        <translation>Im Dienst</translation>
    </message>
    <message>
        <source>Agents</source>
        <translation>Agenten</translation>
    </message>
    <message>
        <source>Served jobs</source>
        <translation>Bediente Aufträge</translation>
    </message>
    <message>
        <source>Waiting time %1%</source>
        <translation>Wartezeit, %1-%-Quantil</translation>
    </message>
    <message>
        <source>Max waiting time</source>
        <translation>Max. Wartezeit</translation>
    </message>
    <message>
        <source>Time in system %1%</source>
        <translation>Verweilzeit, %1-%-Quantil</translation>
    </message>
    <message>
        <source>Max # waiting</source>
        <translation>Max. Anzahl wartend</translation>
    </message>
    <message>
        <source>Waited at most %1</source>
        <translation>Höchstens %1 gewartet</translation>
    </message>
    <message>
        <source>Gave up</source>
        <translation>Aufgegeben</translation>
    </message>
    <message>
        <source>exact, from every served job</source>
        <translation>exakt, aus jedem bedienten Auftrag</translation>
    </message>
    <message>
        <source>from a sketch, within 0.39% of the exact values</source>
        <translation>aus einer Quantilskizze, auf 0,39 % an den exakten Werten</translation>
    </message>
    <message>
        <source>Simulated</source>
        <translation>Simuliert</translation>
    </message>
    <message>
        <source>No theory: jobs may give up after %1</source>
        <translation>Keine Theorie: Aufträge können nach %1 aufgeben</translation>
    </message>
</context>
<context>
    <name>Session</name>
    <message>
        <source>the run was about to exhaust the memory</source>
        <translation>der Lauf hätte beinahe den Arbeitsspeicher erschöpft</translation>
    </message>
    <message>
        <source>Stopped: %1.</source>
        <translation>Angehalten: %1.</translation>
    </message>
    <message>
        <source>At least one Customer Class and one Server must be defined</source>
        <translation>Es müssen mindestens eine Kundenklasse und ein Bediener festgelegt sein</translation>
    </message>
</context>
<context>
    <name>Staffing</name>
    <message>
        <source>entry %1, &quot;%2&quot;, is not a shift length such as 8h (1 to 24 whole hours)</source>
        <translation>Eintrag %1, „%2“, ist keine Schichtlänge wie 8h (1 bis 24 ganze Stunden)</translation>
    </message>
    <message>
        <source>entry %1, &quot;%2&quot;, is not a start and an end hour such as 8-16 (whole hours from 0 to 24) or a shift length such as 8h</source>
        <translation>Eintrag %1, „%2“, ist weder eine Anfangs- und Endstunde wie 8-16 (ganze Stunden von 0 bis 24) noch eine Schichtlänge wie 8h</translation>
    </message>
    <message>
        <source>entry %1, &quot;%2&quot;, starts and ends at the same hour; an all-day shift is 0-24</source>
        <translation>Eintrag %1, „%2“, beginnt und endet zur selben Stunde; eine ganztägige Schicht ist 0-24</translation>
    </message>
    <message>
        <source>gives no shift; give shifts such as 8-16;10-18 or 8h</source>
        <translation>ergibt keine Schicht; geben Sie Schichten wie 8-16;10-18 oder 8h an</translation>
    </message>
    <message>
        <source>the solver found no roster within its time limit</source>
        <translation>der Löser fand innerhalb seiner Zeitgrenze keinen Dienstplan</translation>
    </message>
    <message>
        <source>the solver found no roster (GLPK code %1)</source>
        <translation>der Löser fand keinen Dienstplan (GLPK-Code %1)</translation>
    </message>
    <message>
        <source>the offered load</source>
        <translation>der angebotenen Last</translation>
    </message>
    <message>
        <source>Erlang A for each hour taken alone</source>
        <translation>Erlang A für jede Stunde für sich</translation>
    </message>
    <message>
        <source>Erlang C for each hour taken alone</source>
        <translation>Erlang C für jede Stunde für sich</translation>
    </message>
    <message>
        <source>each hour&apos;s offered load and its square root</source>
        <translation>der angebotenen Last jeder Stunde und ihrer Quadratwurzel</translation>
    </message>
</context>
</TS>
