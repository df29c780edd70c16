-- The desk's tables. Kept here in UTF-8 for review; scripts apply it converted to GBK
-- (iconv), since the server and every client of these tables speak GBK. The program creates
-- none of them: the service's set-up and the tests apply this file to a fresh database.
SET NAMES gbk;

CREATE TABLE IF NOT EXISTS `打印送货单` (
  `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
  `送货单号` VARCHAR(50) NOT NULL DEFAULT '',
  `送货日期` VARCHAR(50) NOT NULL DEFAULT '',
  `客户名称` VARCHAR(200) NOT NULL DEFAULT '',
  `客户地址` VARCHAR(255) NOT NULL DEFAULT '',
  `单位` VARCHAR(50) NOT NULL DEFAULT '',
  `客户代号` VARCHAR(50) NOT NULL DEFAULT '',
  `销售单号` VARCHAR(100) NOT NULL DEFAULT '',
  `客户单号` VARCHAR(100) NOT NULL DEFAULT '',
  `存货编号` VARCHAR(100) NOT NULL DEFAULT '',
  `名称` VARCHAR(200) NOT NULL DEFAULT '',
  `数量` VARCHAR(50) NOT NULL DEFAULT '',
  `备注` VARCHAR(255) NOT NULL DEFAULT '',
  `制表人` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`),
  KEY `客户代号_送货单号` (`客户代号`, `送货单号`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `客户资料` (
  `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
  `客户名称` VARCHAR(200) NOT NULL DEFAULT '',
  `客户地址` VARCHAR(255) NOT NULL DEFAULT '',
  `联系人` VARCHAR(50) NOT NULL DEFAULT '',
  `联系电话` VARCHAR(50) NOT NULL DEFAULT '',
  `客户代号` VARCHAR(50) NOT NULL DEFAULT '',
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

CREATE TABLE IF NOT EXISTS `打印信息` (
  `id` INT UNSIGNED NOT NULL AUTO_INCREMENT,
  `公司名称` VARCHAR(255) NOT NULL DEFAULT '',
  `公司地址` TEXT NOT NULL,
  PRIMARY KEY (`id`)
) ENGINE=InnoDB DEFAULT CHARSET=gbk;

INSERT IGNORE INTO `打印信息` (`id`, `公司名称`, `公司地址`) VALUES (1, '', '');
